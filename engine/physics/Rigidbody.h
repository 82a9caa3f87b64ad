#pragma once
// A moving body on the level's ground plane made of the colliders on its object and its descendants.
// Dynamic (the default): pushed by forces and velocity, stopped by solid colliders, and written back
// to the transform after each step (x and z; y stays). Kinematic: follows its transform (or
// MovePosition) and pushes dynamic bodies without being pushed. Moving the transform of either kind
// teleports the body. Bodies do not spin: their yaw follows the transform. Forces and velocity only
// act while the body is in the world (its object active and the component enabled).
//
// Box2D pairs two bodies only when one of them is dynamic: a kinematic body never touches static
// colliders. A trigger that game code moves and that must meet static sensors therefore rides a
// dynamic body (the ground plane has no gravity, so it stays where its transform puts it).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"

namespace engine {

class Collider;
template <class C, class B>
class BodySpace;

// How AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, applied over the next step
    Impulse,         // newton-seconds, a velocity change of impulse / mass at once
    VelocityChange,  // metres per second added at once, whatever the mass
};

// A ground-plane body component (see the file comment).
class Rigidbody : public Component {
  public:
    bool isKinematic = false;
    float mass = 1;          // kilograms
    float drag = 0;          // linear damping per second
    bool useGravity = true;  // read from scene files; the ground plane has no gravity

    ~Rigidbody() override;

    // Velocity on the plane (y is always 0).
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Adds a force, impulse or velocity change on the plane (y is ignored); dynamic bodies only.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Moves the body to `position` over the next step, so solid colliders still stop a dynamic body
    // and a kinematic one pushes what it meets; y is ignored.
    void MovePosition(Vector3 position);

    // The body is in the world while it is active; its colliders move onto it and back off.
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

  private:
    friend class BodySpace<Collider, Rigidbody>;
    BodySpace<Collider, Rigidbody>* space_ = nullptr;
    std::uint32_t slot_ = 0;
};

}  // namespace engine
