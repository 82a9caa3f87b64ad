#pragma once
// Unit quaternion rotation with Euler-degree helpers (applied z, then x, then y, as level editors expect).
#include "engine/core/math/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation that turns +z towards `forward` keeping y up.
    static Quaternion LookRotation(Vector3 forward);
    // Normalised linear interpolation, taking the shorter arc; t is clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);

    Vector3 EulerAngles() const;  // degrees, each in [0, 360)
    Quaternion Normalized() const;
    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
};

}  // namespace engine
