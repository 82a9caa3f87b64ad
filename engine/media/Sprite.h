#pragma once
// A rectangle of a texture with a pivot, as UI images draw it. The sprite shares the texture, so a
// texture refilled in place shows through every sprite cut from it.
#include <memory>
#include <string>

#include "engine/core/math/Vector.h"
#include "engine/media/MediaResourceKinds.h"
#include "engine/media/Rect.h"
#include "engine/media/Texture.h"

namespace engine {

class Sprite {
  public:
    // A sprite of `rect` (pixels, from the texture's lower-left corner) with `pivot` relative to the
    // rectangle (0,0 lower left, 1,1 upper right). Logs an error and returns nullptr when there is no
    // texture or the rectangle does not lie inside it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }

    std::string name;

  private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
};

}  // namespace engine
