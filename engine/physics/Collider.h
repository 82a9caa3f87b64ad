#pragma once
// Colliders of the level's ground plane. Each is a footprint on the x–z plane (a Box2D shape) with a
// vertical extent, placed relative to its object and scaled by it; only the object's yaw turns it.
// Without a Rigidbody on its object or an ancestor a collider is a static body (walls, floors, and
// doors or sensors that game code moves); with one it rides that body (a collider moved under another
// Rigidbody by re-parenting changes body when it is next enabled). Two colliders touch only
// while their footprints overlap and their vertical extents overlap too.
//
// A trigger (isTrigger) never blocks; its object's components get OnTriggerEnter/OnTriggerExit after
// the physics step. As in Box2D, two colliders touch only when one of their bodies is dynamic: a
// static and a kinematic collider never touch. A moving trigger that must meet static sensors therefore rides
// a dynamic Rigidbody (the ground plane has no gravity) that game code moves through its transform.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
template <class C, class B>
class BodySpace;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // Inclusive of the faces.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
};

// Base of the ground-plane colliders: the trigger flag, the body it rides, its world bounds. Trigger
// handlers usually check the other collider's object tag: `other.gameObject().CompareTag("Player")`.
class Collider : public Component {
  public:
    bool isTrigger = false;

    ~Collider() override;

    // The Rigidbody whose body carries this collider (on its object or an ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The world box around the footprint and the vertical extent.
    Bounds bounds() const;
    // The shape in the object's frame, before scale.
    virtual ColliderShape Shape() const = 0;

    // The collider is in the world while it is active; destroying it settles its exits.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class BodySpace<Collider, Rigidbody>;
    BodySpace<Collider, Rigidbody>* space_ = nullptr;
    std::uint32_t proxy_ = 0;
};

// A box: `size` metres along the object's x, y, z around `center`; the footprint is size.x by size.z
// and the vertical extent center.y ± size.y / 2.
class BoxCollider : public Collider {
  public:
    Vector3 center;
    Vector3 size = Vector3::One();

    ColliderShape Shape() const override;

    static void Reflect(TypeBuilder<BoxCollider>& t);
};

// An upright capsule: a circle footprint of `radius` around `center`, standing `height` metres tall
// (never less than its diameter). Characters use it.
class CapsuleCollider : public Collider {
  public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;

    ColliderShape Shape() const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace engine
