#pragma once
// The outline of what an eye sees across an arc, from ray casts. Rays go out at a fixed angular
// step; where two neighbours end at very different distances a wall edge lies between them, and a
// short bisection finds it, so shadow edges stay sharp without casting a dense fan. The points come
// in increasing angle; the caller fans triangles from the origin through them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math/Vector.h"

namespace engine {

struct SightArc {
    Vector2 origin;      // ground plane (x, z)
    float facing = 0;    // radians from +x towards +z
    float arc = 0;       // radians, the whole opening; 2π or more sees all round
    float range = 0;     // metres
    float step = 0.05f;  // radians between rays
};

// True when the arc goes all the way round (the outline closes on itself).
inline bool ClosedArc(const SightArc& sight) {
    return sight.arc >= 6.2831853f - 1e-4f;
}

// Appends the outline to `out` (cleared first). `freeDistance(direction)` says how far a ray from the
// origin along the unit direction travels before something stops it, at most the range.
template <class Cast>
void CastVisibilityPolygon(const SightArc& sight, Cast&& freeDistance, std::vector<Vector2>& out) {
    out.clear();
    if (!(sight.range > 0) || !(sight.arc > 0) || !(sight.step > 0)) return;
    const bool closed = ClosedArc(sight);
    const float arc = closed ? 6.2831853f : sight.arc;
    const int rays = std::max(2, static_cast<int>(std::ceil(arc / sight.step)));
    const float step = arc / static_cast<float>(rays);
    const float first = sight.facing - arc / 2;

    auto cast = [&](float angle) {
        const float d = freeDistance(Vector2{std::cos(angle), std::sin(angle)});
        return std::isfinite(d) ? std::clamp(d, 0.0f, sight.range) : sight.range;
    };
    auto point = [&](float angle, float distance) {
        out.push_back(
            {sight.origin.x + std::cos(angle) * distance, sight.origin.y + std::sin(angle) * distance});
    };
    // A jump this large between neighbours is an edge, not a wall seen at a slant.
    auto jump = [&](float a, float b) { return std::fabs(a - b) > 0.3f + 0.08f * std::max(a, b); };

    float prevAngle = first;
    float prev = cast(first);
    point(first, prev);
    // Closed, the last ray repeats the first one's direction: it only closes the last gap.
    for (int i = 1; i <= rays; ++i) {
        const float angle = first + step * static_cast<float>(i);
        const float d = cast(angle);
        if (jump(prev, d)) {
            float lo = prevAngle, hi = angle, dLo = prev, dHi = d;
            for (int k = 0; k < 6; ++k) {
                const float mid = (lo + hi) / 2;
                const float dMid = cast(mid);
                if (std::fabs(dMid - dLo) < std::fabs(dMid - dHi)) {
                    lo = mid;
                    dLo = dMid;
                } else {
                    hi = mid;
                    dHi = dMid;
                }
            }
            point(lo, dLo);
            point(hi, dHi);
        }
        if (!closed || i < rays) point(angle, d);
        prevAngle = angle;
        prev = d;
    }
}

}  // namespace engine
