#pragma once
// The desktop host's window: owns the SDL window, renderer, font and audio device, turns SDL events
// into the engine's InputFrame (through its InputMap) and draws what a GameHost's scenes show. It holds
// nothing of the game.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/GameHost.h"
#include "app/window/CanvasView.h"
#include "app/window/InputMap.h"
#include "app/window/LevelView.h"
#include "app/window/PlatformOverlay.h"
#include "engine/core/Input.h"
#include "engine/core/math/Color.h"
#include "engine/media/Rect.h"

namespace engine {
class Texture;
class Image;
class Text;
}  // namespace engine

namespace app::window {

class WindowHost {
  public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    WindowHost() = default;
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window (1280x720, resizable) and its renderer; false with `error` set when SDL has no
    // display or the window cannot be made. A missing font is only a warning: texts are then skipped.
    bool Open(const std::string& title, std::string& error);
    // Connects the opened window to the booted game: its sounds play on the window's audio device (when
    // one opens) and the ads' and dialogs' overlay takes the window's input before the game does.
    void Attach(GameHost& host);

    // Drains pending window events into this frame's input; false once the window was closed.
    bool PollInput(engine::InputFrame& input);
    // Where window points lie on the canvas now.
    WindowMapping Mapping() const { return WindowMapping::Of(window_, renderer_); }
    // Whether F5 (reload the content) was pressed since the last call.
    bool TakeReloadRequest() { return std::exchange(reloadRequested_, false); }
    // Draws the host's loaded scenes and presents the frame.
    void Draw(GameHost& host);
    // Draws the host's scenes and writes the picture as a PNG of the window's size; false with
    // `error` on failure.
    bool SaveScreenshot(GameHost& host, const std::filesystem::path& path, std::string& error);

    // The first font found among the usual system locations, if any.
    static std::optional<std::filesystem::path> FindFont();

  private:
    void Render(GameHost& host);
    // A bright ring round the widget holding the controller's menu focus.
    void DrawFocusRing(GameHost& host, const CanvasView& view);
    void DrawImage(const engine::Image& image, const engine::Rect& rect, const engine::Color& tint);
    void DrawText(const engine::Text& text, const engine::Rect& rect, const engine::Color& tint);
    SDL_Texture* TextureFor(const engine::Texture& texture);
    TTF_Font* FontFor(int pixelSize, bool bold);

    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        const std::uint8_t* pixels = nullptr;  // the pixel storage uploaded: a refill reallocates it
        int width = 0, height = 0;
    };

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlStarted_ = false;
    bool ttfStarted_ = false;
    std::optional<std::filesystem::path> fontPath_;
    std::unordered_map<const engine::Texture*, CachedTexture> textures_;
    std::unordered_map<int, TTF_Font*> fonts_;  // keyed by size * 2 + bold
    InputMap controls_;
    bool levelLoaded_ = false;
    bool reloadRequested_ = false;
    LevelView levelView_;
    GameHost* attached_ = nullptr;
    PlatformOverlay overlay_;
};

}  // namespace app::window
