/*
 * Builds rotations from an axis, Euler degrees or a direction, and blends, composes and applies
 * them. In a product a * b, b acts first. Euler and EulerAngles rely on the same factor order, so
 * a change to one must be matched in the other.
 */
#include "engine/core/math/Quaternion.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) *
           AngleAxis(d.z, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return Identity();
    float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    // A positive turn about x tips +z downwards, hence the minus sign: looking straight up gives a
    // pitch of -90. The clamp stops rounding from taking asin outside its domain and returning
    // NaN.
    float pitch = -std::asin(Mathf::Clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    return Euler(pitch, yaw, 0);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so negating b when the dot product is negative blends along
    // the shorter arc.
    float sign = dot < 0 ? -1.0f : 1.0f;
    Quaternion r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                 a.w + (sign * b.w - a.w) * t};
    return r.Normalized();
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Equals q * v * q⁻¹ for a unit quaternion only; other lengths distort the result.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. The next test turns values within 0.0001 of 360
    // into 0, so a tiny negative rounding error does not read as almost a full turn.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Near a pitch of ±90 (from about 89.2 degrees) y and z turn about the same axis and cannot be
    // told apart, so z is set to 0 and y takes the whole turn.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
