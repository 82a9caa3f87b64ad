/*
 * Paints finished overlay layouts through the SDL renderer and turns SDL events into overlay
 * calls. The painter maps each item's canvas rectangle with the view it was given and draws in
 * list order, so later items cover earlier ones. The event side builds its own view from the
 * renderer's current output size, so that presses are compared with the layout in canvas
 * coordinates. Its result tells the caller whether the game may still see the event.
 */
#include "app/window/OverlaySdl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/window/TextPicture.h"

namespace app::window {

OverlayPainter::OverlayPainter(SDL_Renderer* renderer, const CanvasView& view, FontSource fonts)
    : renderer_(renderer), view_(view), fonts_(std::move(fonts)) {}

void OverlayPainter::Paint(const OverlayLayout& layout) {
    for (const OverlayItem& item : layout.items) {
        const ScreenRect s = view_.ToScreen(item.rect);
        const SDL_FRect rect{s.x, s.y, s.w, s.h};
        const engine::Color c = item.color;
        SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        switch (item.kind) {
            case OverlayItem::Kind::Fill:
                SDL_RenderFillRectF(renderer_, &rect);
                break;
            case OverlayItem::Kind::Frame: {
                // Two canvas pixels thick at any window size.
                const float t = std::max(1.0f, 2 * view_.scale());
                // The strips lie inside the rectangle, so a frame never grows past the area its
                // control reacts to.
                const SDL_FRect sides[4] = {{rect.x, rect.y, rect.w, t},
                                            {rect.x, rect.y + rect.h - t, rect.w, t},
                                            {rect.x, rect.y, t, rect.h},
                                            {rect.x + rect.w - t, rect.y, t, rect.h}};
                SDL_RenderFillRectsF(renderer_, sides, 4);
                break;
            }
            case OverlayItem::Kind::Text:
                PaintText(item);
                break;
        }
    }
}

void OverlayPainter::PaintText(const OverlayItem& item) {
    // The font is requested at its size on screen instead of stretching the picture: size 20 at
    // scale 1.5 asks for 30 pixels.
    TTF_Font* font =
        fonts_ ? fonts_(static_cast<int>(std::lround(item.fontSize * view_.scale())), item.bold) : nullptr;
    const ScreenRect s = view_.ToScreen(item.rect);
    const TextPicture picture(renderer_, font, item.text, s.w, item.color);
    if (!picture) return;
    const SDL_FRect dst = picture.PlaceIn(s, static_cast<int>(item.anchor));
    SDL_RenderCopyF(renderer_, picture.texture(), nullptr, &dst);
}

void SyncTextInput(PlatformOverlay& overlay, engine::Runtime& runtime) {
    // Must come first, since PromptOpen reports what the last Sync found. SDL is then called only
    // when the state differs.
    overlay.Sync(runtime);
    const bool active = SDL_IsTextInputActive() == SDL_TRUE;
    if (overlay.PromptOpen() && !active) SDL_StartTextInput();
    if (!overlay.PromptOpen() && active) SDL_StopTextInput();
}

bool OfferOverlayEvent(PlatformOverlay& overlay, engine::Runtime& runtime, const SDL_Event& event,
                       SDL_Window* window, SDL_Renderer* renderer) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
                return false;
            int w = 0, h = 0, ww = 0, wh = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            SDL_GetWindowSize(window, &ww, &wh);
            // Mouse events are in window points; the renderer may have more pixels (high-DPI).
            const float sx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
            const float sy = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
            const CanvasView view(w, h);
            // With a 1280 by 720 window and a 2560 by 1440 output, a press at (100, 50) becomes
            // pixel (200, 100) and canvas point (100, 670).
            const engine::Vector2 point = view.ToCanvas(static_cast<float>(event.button.x) * sx,
                                                        static_cast<float>(event.button.y) * sy);
            if (event.button.button == SDL_BUTTON_LEFT) return overlay.Press(runtime, point);
            // A secondary press presses nothing, but a modal overlay still keeps it from the game.
            return overlay.Layout(runtime).modal;
        }
        case SDL_TEXTINPUT:
            return overlay.Type(runtime, event.text.text);
        case SDL_KEYDOWN:
            // A held Enter must not also answer the dialog that the first press opened.
            if (event.key.repeat && event.key.keysym.sym != SDLK_BACKSPACE) return false;
            switch (event.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    return overlay.Key(runtime, OverlayKey::Enter);
                case SDLK_ESCAPE:
                    return overlay.Key(runtime, OverlayKey::Escape);
                case SDLK_BACKSPACE:
                    return overlay.Key(runtime, OverlayKey::Backspace);
                // Other keys are not claimed here; while something modal is up,
                // PlatformOverlay::Filter empties the held input instead.
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace app::window
