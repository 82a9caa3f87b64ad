#pragma once
// A text rendered once into a texture for this frame, and placed in a box by its anchor: what the
// canvas texts and the overlay texts share.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "app/window/CanvasView.h"
#include "engine/core/math/Color.h"

namespace app::window {

// A colour channel 0..1 as a byte, clamped.
Uint8 Channel(float v);

class TextPicture {
  public:
    // `text` in `font`, wrapped at `wrapWidth` window pixels, tinted `colour`; empty when it cannot
    // be rendered (no font, empty text, SDL failure).
    TextPicture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, float wrapWidth,
                const engine::Color& colour);
    ~TextPicture();
    TextPicture(const TextPicture&) = delete;
    TextPicture& operator=(const TextPicture&) = delete;

    SDL_Texture* texture() const { return texture_; }
    // Draws with `colour` from now on.
    void Tint(const engine::Color& colour) const;
    explicit operator bool() const { return texture_ != nullptr; }
    // Where the picture lies in `box` for an anchor 0..8: column = anchor % 3 (left, centre, right),
    // row = anchor / 3 (upper, middle, lower).
    SDL_FRect PlaceIn(const ScreenRect& box, int anchor) const;

  private:
    SDL_Texture* texture_ = nullptr;
    float width_ = 0, height_ = 0;
};

}  // namespace app::window
