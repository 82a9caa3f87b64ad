/*
 * Answers distance, angle, reach and line-of-sight questions for characters. Distances and angles
 * ignore height, whereas ClearLine tests the segment between the full points it is given, so
 * callers choose the heights.
 */
#include "packages/character/Sight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace pkg::character {

float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    return Flat(a - b).Magnitude();
}

// The result is unsigned, from 0 to 180: left and right of a direction read the same.
float PlanarAngle(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 fa = Flat(a).Normalized();
    const engine::Vector3 fb = Flat(b).Normalized();
    if (fa.SqrMagnitude() == 0 || fb.SqrMagnitude() == 0) return 0;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(engine::Vector3::Dot(fa, fb), -1.0f, 1.0f);
    return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

engine::Vector3 NearestPoint(const engine::GameObject& target, engine::Vector3 from) {
    engine::Vector3 best = target.transform().position();
    float bestDistance = std::numeric_limits<float>::infinity();
    bool any = false;
    for (engine::Collider* c : target.GetComponentsInChildren<engine::Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        const engine::Bounds b = c->bounds();
        const engine::Vector3 lo = b.min(), hi = b.max();
        // Clamps to the collider's bounding box, not its exact shape. From x = 5 against a box
        // spanning x 0 to 2, with z inside it, the point is x = 2 at distance 3; from inside the
        // box the distance is 0.
        const engine::Vector3 p{std::clamp(from.x, lo.x, hi.x), from.y, std::clamp(from.z, lo.z, hi.z)};
        const float d = PlanarDistance(from, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
            any = true;
        }
    }
    if (!any) best.y = from.y;
    return best;
}

// Climbs the parents starting at the object itself; a null ancestor never matches, so the result
// is false.
bool IsUnder(const engine::GameObject& object, const engine::GameObject* ancestor) {
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

bool ClearLine(engine::Vector3 from, engine::Vector3 to, const engine::GameObject* self,
               const engine::GameObject* target) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    engine::PhysicsWorld* physics = runtime ? runtime->TryGet<engine::PhysicsWorld>() : nullptr;
    if (!physics) return true;
    engine::RaycastHit hit;
    // With a null target, whatever the line hits counts as blocking.
    if (!physics->Linecast(from, to, hit, self)) return true;
    // The first collider met is the target's own: nothing stands in front of it.
    return target && hit.collider && IsUnder(hit.collider->gameObject(), target);
}

}  // namespace pkg::character
