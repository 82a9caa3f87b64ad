/*
 * Keeps one shot at a time: Fire overwrites the stored ends and start time, and Age turns the time
 * since then into a fade.
 */
#include "engine/render/Tracer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Tracer::Fire(Vector3 from, Vector3 to) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // A shot with almost no ground length has no direction to offset along, so its start stays
    // put.
    if (length > 1e-4f && std::isfinite(muzzle.x) && std::isfinite(muzzle.y)) {
        // Never past where the shot stopped (a wall the gun touches).
        const float ahead = std::min(muzzle.y, length), right = muzzle.x;
        // Adds the unit direction times `ahead` and its right-hand perpendicular times `right`; a
        // 5 m shot along +z with muzzle (0.2, 0.6) starts 0.2 further in x and 0.6 in z.
        from.x += (dx * ahead + dz * right) / length;
        from.z += (dz * ahead - dx * right) / length;
    }
    from_ = from;
    to_ = to;
    firedAt_ = Time().time;
}

float Tracer::Age(double now) const {
    // A zero, negative or NaN duration counts as gone, before it can reach the division.
    if (!(seconds > 0)) return 1;
    return static_cast<float>(std::clamp((now - firedAt_) / seconds, 0.0, 1.0));
}

void Tracer::Reflect(TypeBuilder<Tracer>& t) {
    t.Field("colour", &Tracer::colour)
        .Field("width", &Tracer::width)
        .Field("seconds", &Tracer::seconds)
        .Field("flash", &Tracer::flash)
        .Field("impact", &Tracer::impact)
        .Field("flashSize", &Tracer::flashSize)
        .Field("impactSize", &Tracer::impactSize)
        .Field("muzzle", &Tracer::muzzle);
}

}  // namespace engine
