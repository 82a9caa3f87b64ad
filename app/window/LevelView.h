#pragma once
// The world of the frame drawn under the UI: the game's draw list (sprites, view cones, shots) seen
// through its camera, then everything outside the player's sight darkened. Where view cones overlap
// the ground is tinted once, not once per cone, and each cone's edge is drawn so one can tell whose
// sight reaches where. It knows nothing of the
// game; what is drawn, where and how is the draw list's. The camera's viewport is centred on the
// canvas: one larger than the canvas (a window of another shape) reaches into the bars beside it.
#include <SDL.h>

#include <functional>
#include <vector>

#include "app/window/CanvasView.h"
#include "engine/core/math/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {
class Texture;
}

namespace app::window {

// The window's texture for an engine texture (uploaded on first use); null when it cannot be made.
using TextureSource = std::function<SDL_Texture*(const engine::Texture&)>;

class LevelView {
  public:
    // How dark the world outside the player's sight is drawn (alpha of black over it).
    static constexpr Uint8 kOutOfSightAlpha = 150;

    LevelView() = default;
    LevelView(const LevelView&) = delete;
    LevelView& operator=(const LevelView&) = delete;

    // Fills the frame's triangles from `world` in window pixels of `view`, reusing its buffers.
    void Build(const engine::DrawList& world, const CanvasView& view, const TextureSource& textures);
    // Builds and draws `world`, clipped to its viewport; false when it has no camera (no level loaded).
    bool Draw(SDL_Renderer* renderer, const engine::DrawList& world, const CanvasView& view,
              const TextureSource& textures);

    // Triangles of the last Build, back to front; the view cones are kept apart, in coneFills() (calm
    // cones, then those that have seen the player) and coneEdges().
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<SDL_Vertex>& coneFills() const { return coneFills_; }
    const std::vector<SDL_Vertex>& coneEdges() const { return coneEdges_; }
    // Where a ground point (x, z in metres) lies in the window for the camera of the last Build.
    SDL_FPoint ToWindow(engine::Vector2 ground) const;

  private:
    // A run of triangles of one texture and blend mode.
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int first = 0, count = 0;
    };

    // A window-sized target texture laid over the world, (re)made when the window's size or renderer
    // changes.
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        SDL_Renderer* owner = nullptr;

        Layer() = default;
        Layer(const Layer&) = delete;
        Layer& operator=(const Layer&) = delete;
        ~Layer();
        // Makes it the renderer's target with `area` (window pixels, cut to the window) cleared to
        // `clear`, written, not blended; false when the renderer has no render targets or the area
        // lies outside the window.
        bool Begin(SDL_Renderer* renderer, SDL_Color clear, SDL_Rect& area);
        // Lays its `area` over the same pixels of the window, within `clip`.
        void End(SDL_Renderer* renderer, const SDL_Rect& area, const SDL_Rect& clip) const;
    };

    void AddSprite(const engine::DrawItem& item, SDL_Texture* texture);
    void AddPolygon(const engine::DrawList& world, const engine::DrawItem& item, std::vector<SDL_Vertex>& out,
                    SDL_Color colour);
    void AddOutline(const engine::DrawList& world, const engine::DrawItem& item, SDL_Color colour);
    void AddCone(const engine::DrawList& world, const engine::DrawItem& item);
    void Quad(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d, SDL_Color colour,
              float u0, float v0, float u1, float v1);
    void Push(SDL_Texture* texture, SDL_BlendMode blend);
    void DrawCones(SDL_Renderer* renderer, const SDL_Rect& clip);
    void DrawDarkness(SDL_Renderer* renderer, const SDL_Rect& clip);

    std::vector<SDL_Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<SDL_Vertex> sight_;  // the player's sight as triangles; empty when nothing darkens
    std::vector<SDL_Vertex> coneFills_, alertFills_, coneEdges_;
    std::size_t coneBatch_ =
        0;  // the cones are drawn before this batch (after the last when it is the count)
    CanvasView view_{1280, 720};
    engine::CameraView camera_;
    engine::Vector2 viewMin_, viewMax_;
    // How far the camera's viewport reaches beyond the canvas on each side, in canvas pixels.
    engine::Vector2 margin_;
    Layer cones_, darkness_;
};

}  // namespace app::window
