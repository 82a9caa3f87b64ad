/*
 * Maps a ground-plane component onto the Box2D body its space holds, with world x and z as Box2D's
 * x and y. Velocity and force calls look the body up through space_ each time; without one,
 * velocity reads as zero and changes are dropped, not kept for later.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BodySpace.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (space_) space_->RemoveBody(*this, false);
}

void Rigidbody::OnEnable() {
    if (PlaneSpace* space = CurrentSpace<PlaneSpace>()) space->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (space_) space_->RemoveBody(*this, true);
}

Vector3 Rigidbody::velocity() const {
    const b2Body* body = space_ ? space_->BodyOf(*this) : nullptr;
    if (!body) return {};
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, 0, v.y};
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (b2Body* body = space_ ? space_->BodyOf(*this) : nullptr) body->SetLinearVelocity({v.x, v.z});
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    b2Body* body = space_ ? space_->BodyOf(*this) : nullptr;
    // The VelocityChange case relies on this test: Box2D ignores forces and impulses on a
    // kinematic body, but SetLinearVelocity would move it.
    if (!body || body->GetType() != b2_dynamicBody) return;
    const b2Vec2 f(force.x, force.z);
    switch (mode) {
        case ForceMode::Force:
            body->ApplyForceToCenter(f, true);
            space_->NoteForce(*this);
            break;
        case ForceMode::Impulse:
            body->ApplyLinearImpulseToCenter(f, true);
            break;
        case ForceMode::VelocityChange:
            // Mass plays no part: a body moving at (1, 0) given (2, 0, 3) leaves at (3, 3).
            body->SetLinearVelocity(body->GetLinearVelocity() + f);
            break;
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    if (space_) {
        space_->MoveBody(*this, {position.x, position.z});
    } else {
        // Outside a space no step carries the move, so the transform jumps at once.
        transform().SetPosition({position.x, transform().position().y, position.z});
    }
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("isKinematic", &Rigidbody::isKinematic)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("useGravity", &Rigidbody::useGravity);
}

}  // namespace engine
