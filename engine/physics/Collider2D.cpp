/*
 * Gives screen-plane colliders their membership in a ScreenSpace and their shapes. Enabling adds
 * the collider to a space, while disabling, destroying and deleting it go back through `space_`,
 * each skipped while that is null. Box and circle differ only in the shape they report and the
 * fields they register.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BodySpace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
    if (space_) space_->ForgetCollider(*this, false);
}

void Collider2D::OnEnable() {
    // The space it already belongs to wins over the current one.
    if (ScreenSpace* space = space_ ? space_ : CurrentSpace<ScreenSpace>()) space->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (space_) space_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (space_) space_->ForgetCollider(*this, true);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Once joined, the space answers for the body; before that, the parents are searched.
    return space_ ? space_->RigidbodyOf(*this) : FindBodyInParents<Rigidbody2D>(gameObject());
}

ColliderShape BoxCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // Depth plays no part on this plane: z is 0 and halfHeight keeps its default 0.
    s.center = {offset.x, offset.y, 0};
    s.halfSize = {size.x * 0.5f, size.y * 0.5f};
    return s;
}

ColliderShape CircleCollider2D::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = {offset.x, offset.y, 0};
    s.radius = radius;
    return s;
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Field("offset", &Collider2D::offset)
        .Field("size", &BoxCollider2D::size)
        .Field("isTrigger", &Collider2D::isTrigger);
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Field("offset", &Collider2D::offset)
        .Field("radius", &CircleCollider2D::radius)
        .Field("isTrigger", &Collider2D::isTrigger);
}

}  // namespace engine
