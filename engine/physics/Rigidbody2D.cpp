/*
 * Passes velocity, forces and moves to the Box2D body found through space_, with x and y carried
 * over unchanged. Outside a space, velocity reads as zero and setting it or adding a force has no
 * effect. MovePosition still acts then, by writing the transform.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BodySpace.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (space_) space_->RemoveBody(*this, false);
}

void Rigidbody2D::OnEnable() {
    if (ScreenSpace* space = CurrentSpace<ScreenSpace>()) space->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (space_) space_->RemoveBody(*this, true);
}

Vector2 Rigidbody2D::velocity() const {
    const b2Body* body = space_ ? space_->BodyOf(*this) : nullptr;
    if (!body) return {};
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (b2Body* body = space_ ? space_->BodyOf(*this) : nullptr) body->SetLinearVelocity({v.x, v.y});
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = space_ ? space_->BodyOf(*this) : nullptr;
    // Box2D skips forces on other body types itself, but returning here also keeps NoteForce from
    // being called for them.
    if (!body || body->GetType() != b2_dynamicBody) return;
    const b2Vec2 f(force.x, force.y);
    // An impulse of (6, 0) on a body of mass 2 adds 3 to its x velocity at once; a force waits for
    // the step.
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(f, true);
    } else {
        body->ApplyForceToCenter(f, true);
        space_->NoteForce(*this);
    }
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (space_) {
        space_->MoveBody(*this, {position.x, position.y});
    } else {
        const Vector3 p = transform().position();
        transform().SetPosition({position.x, position.y, p.z});
    }
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("mass", &Rigidbody2D::mass)
        .Field("drag", &Rigidbody2D::drag);
}

}  // namespace engine
