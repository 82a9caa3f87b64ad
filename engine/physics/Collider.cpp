/*
 * Ties each ground-plane collider to the space that simulates it, and derives its shape and world
 * box from its fields and transform. Enabling joins a space, disabling leaves it, and destruction
 * makes the space forget the collider. These calls all go through `space_`, which is only read
 * here, so its null checks cover a collider that never joined.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BodySpace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && olo.x <= hi.x && lo.y <= ohi.y && olo.y <= hi.y && lo.z <= ohi.z && olo.z <= hi.z;
}

// The space's proxies hold collider pointers that queries hand out, so the space has to drop this
// one before the memory goes.
Collider::~Collider() {
    if (space_) space_->ForgetCollider(*this, false);
}

void Collider::OnEnable() {
    // A collider that already has a space rejoins that one, whichever is current; with neither it
    // stays out.
    if (PlaneSpace* space = space_ ? space_ : CurrentSpace<PlaneSpace>()) space->AddCollider(*this);
}

void Collider::OnDisable() {
    if (space_) space_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (space_) space_->ForgetCollider(*this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    return space_ ? space_->RigidbodyOf(*this) : FindBodyInParents<Rigidbody>(gameObject());
}

Bounds Collider::bounds() const {
    const ColliderShape s = Shape();
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float angle = PlaneAngle(PlaneAxes::Ground, t.rotation());
    const float c = std::fabs(std::cos(angle));
    const float n = std::fabs(std::sin(angle));
    float ex, ez;
    if (s.kind == ColliderShape::Kind::Box) {
        // The half sizes are projected onto the world axes: half sizes 2 by 1 turned 90° give c =
        // 0, n = 1, so ex = 1 and ez = 2. Absolute values keep mirrored scales and other quadrants
        // positive.
        const float hx = s.halfSize.x * std::fabs(scale.x);
        const float hz = s.halfSize.y * std::fabs(scale.z);
        ex = c * hx + n * hz;
        ez = n * hx + c * hz;
    } else {
        // A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 at
        // scale (2, 1, 3) reaches 1.5.
        ex = ez = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    }
    const float ey = s.halfHeight * std::fabs(scale.y);
    return {t.TransformPoint(s.center), {2 * ex, 2 * ey, 2 * ez}};
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.halfSize = {size.x * 0.5f, size.z * 0.5f};
    s.halfHeight = size.y * 0.5f;
    return s;
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = center;
    s.radius = radius;
    // Radius 0.5 with height 0.6 still gives a half height of 0.5.
    s.halfHeight = std::max(height, 2 * radius) * 0.5f;
    return s;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &Collider::isTrigger);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("isTrigger", &Collider::isTrigger);
}

}  // namespace engine
