/*
 * Checks the texture and rectangle before building a sprite, so sprites made here start with a
 * texture and a rectangle within its bounds.
 */
#include "engine/media/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot) {
    if (!texture) {
        Log::Error("cannot create a sprite without a texture");
        return nullptr;
    }
    // Touching the edge is allowed: on a 64-pixel-wide texture, x 40 with width 24 ends at 64 and
    // passes, while width 25 fails.
    if (rect.width < 0 || rect.height < 0 || rect.x < 0 || rect.y < 0 ||
        rect.xMax() > static_cast<float>(texture->width()) ||
        rect.yMax() > static_cast<float>(texture->height())) {
        Log::Error(
            "cannot create a sprite: rectangle ({}, {}, {}, {}) lies outside the {} by {} texture '{}'",
            rect.x, rect.y, rect.width, rect.height, texture->width(), texture->height(), texture->name);
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot));
    // Read through the sprite, since the texture parameter was moved from above.
    sprite->name = sprite->texture_->name;
    return sprite;
}

}  // namespace engine
