#pragma once
// The level seen from above, drawn under the UI: floor, walls, doors, pickups and triggers, enemies
// with their view cones, the player with the gun, and shots as they fly. It reads component state
// only; the game never learns that a window draws it.
#include <SDL.h>

#include <array>
#include <vector>

#include "app/window/CanvasView.h"
#include "engine/core/math/Vector.h"

namespace engine {
class BoxCollider;
class GameObject;
class Runtime;
class Scene;
}  // namespace engine

namespace app::window {

// Builds and draws the top-down picture of the loaded level each frame, reusing its buffers.
class LevelView {
  public:
    // Canvas pixels per level metre at the 1280x720 reference canvas.
    static constexpr float kPixelsPerMetre = 20;
    // How long a shot's line stays up, in game seconds.
    static constexpr double kShotSeconds = 0.2;

    // The loaded scene named "Level", if any.
    static const engine::Scene* FindLevel(engine::Runtime& runtime);

    // Fills the frame's triangles for `level` seen by a camera on the player (on the middle of the
    // walls when there is none) at game time `now`, in window pixels of `view`.
    void Build(const engine::Scene& level, double now, const CanvasView& view);
    // Builds and draws the level when it is loaded, clipped to the canvas; false when it is not.
    bool Draw(SDL_Renderer* renderer, engine::Runtime& runtime, const CanvasView& view);

    // The triangles of the last Build, back to front.
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    // The ground-plane point the camera centred on in the last Build.
    engine::Vector3 camera() const { return camera_; }
    // Where a level point lies in the window for the camera of the last Build.
    SDL_FPoint ToWindow(engine::Vector3 world) const;

  private:
    // Draw layers, back to front: each collects its triangles so one pass can visit objects in
    // scene order and still paint walls over zones and actors over walls. Vertices are kept in level
    // coordinates (x, z) until the camera is known, then mapped to the window.
    enum Layer { Floor, Zones, Items, Solids, Cones, Actors, Shots, LayerCount };

    void Visit(const engine::GameObject& object, double now);
    void VisitBox(const engine::GameObject& object, const engine::BoxCollider& box);
    void Quad(Layer layer, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
              SDL_Color colour);
    void Segment(Layer layer, engine::Vector3 from, engine::Vector3 to, float width, SDL_Color colour);
    void Disc(Layer layer, engine::Vector3 centre, float radius, SDL_Color colour);
    void Fan(Layer layer, engine::Vector3 centre, float radius, float fromAngle, float toAngle,
             SDL_Color colour);
    void Triangle(Layer layer, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, SDL_Color colour);

    std::array<std::vector<SDL_Vertex>, LayerCount> layers_;
    std::vector<SDL_Vertex> vertices_;
    CanvasView view_{1280, 720};
    engine::Vector3 camera_;
    engine::Vector3 player_;
    bool havePlayer_ = false;
    float wallMinX_ = 0, wallMinZ_ = 0, wallMaxX_ = 0, wallMaxZ_ = 0;
    bool haveWalls_ = false;
};

}  // namespace app::window
