#pragma once
// An axis-aligned rectangle in pixels (x, y its lower-left corner), as sprites cut from textures use.
namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool Contains(float px, float py) const {
        return px >= x && px < xMax() && py >= y && py < yMax();
    }
};

}  // namespace engine
