#pragma once
// The window's side of the platform overlay: draws an OverlayLayout with the window's renderer and
// font, and hands the window's pointer presses, keys and typed text to the PlatformOverlay.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "app/window/CanvasView.h"
#include "app/window/PlatformOverlay.h"

namespace app::window {

// Draws overlay layouts onto the letterboxed canvas of a renderer.
class OverlayPainter {
  public:
    // The font of a pixel size and weight, from the window's own font cache (null: texts are skipped).
    using FontSource = std::function<TTF_Font*(int pixelSize, bool bold)>;

    OverlayPainter(SDL_Renderer* renderer, const CanvasView& view, FontSource fonts);
    void Paint(const OverlayLayout& layout);

  private:
    void PaintText(const OverlayItem& item);

    SDL_Renderer* renderer_;
    CanvasView view_;
    FontSource fonts_;
};

// Turns the window's text input on while a prompt's field takes text, off otherwise.
void SyncTextInput(PlatformOverlay& overlay, engine::Runtime& runtime);

// Offers one window event to the overlay; true when the overlay took it and the game must not see it.
// `window` and `renderer` map mouse positions (window points) onto the canvas (renderer pixels).
bool OfferOverlayEvent(PlatformOverlay& overlay, engine::Runtime& runtime, const SDL_Event& event,
                       SDL_Window* window, SDL_Renderer* renderer);

}  // namespace app::window
