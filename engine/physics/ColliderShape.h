#pragma once
// A collider's shape in its own object's frame, before the object's scale: the footprint on its
// space's plane and, on the ground plane, the vertical half extent.
#include "engine/core/math/Vector.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vector3 center;        // in the object's local frame
    Vector2 halfSize;      // box: along local x and the plane's second axis (z on the ground, y on screen)
    float radius = 0;      // circle
    float halfHeight = 0;  // ground plane: along local y
};

}  // namespace engine
