/*
 * Renders a string into an SDL texture once, in white, and from then on only tints and places it.
 * The constructor builds the texture and records its size, which PlaceIn uses, while Tint changes
 * the texture's modulation and can be repeated without rendering the glyphs again.
 */
#include "app/window/TextPicture.h"

#include <algorithm>

namespace app::window {

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128 and 1 stays 255. Clamping
// first keeps the cast in range.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

TextPicture::TextPicture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, float wrapWidth,
                         const engine::Color& colour) {
    if (!font || text.empty()) return;
    // Rendered white and tinted afterwards, so the colour and alpha apply as a modulation.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(1.0f, wrapWidth)));
    if (!surface) return;
    texture_ = SDL_CreateTextureFromSurface(renderer, surface);
    width_ = static_cast<float>(surface->w);
    height_ = static_cast<float>(surface->h);
    SDL_FreeSurface(surface);
    if (texture_) Tint(colour);
}

void TextPicture::Tint(const engine::Color& colour) const {
    SDL_SetTextureColorMod(texture_, Channel(colour.r), Channel(colour.g), Channel(colour.b));
    SDL_SetTextureAlphaMod(texture_, Channel(colour.a));
}

TextPicture::~TextPicture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

// Half the column or row number is the share of free space put before the picture. With a box 200
// wide, a picture 80 wide and anchor 5, column 2 shifts it by 120.
SDL_FRect TextPicture::PlaceIn(const ScreenRect& box, int anchor) const {
    const int column = anchor % 3, row = anchor / 3;
    return SDL_FRect{box.x + (box.w - width_) * static_cast<float>(column) / 2,
                     box.y + (box.h - height_) * static_cast<float>(row) / 2, width_, height_};
}

}  // namespace app::window
