#pragma once
// Colliders of the screen plane (UI pieces such as the prize wheel), in their own Box2D world apart
// from the level. A collider is placed by its transform's world x and y, turned by its z rotation
// and scaled by its x and y scale, so a collider on a child of a turning wheel turns with it.
// Without a Rigidbody2D on its object or an ancestor it is a static body that follows its transform.
// Placement comes from the Transform, never from a RectTransform's layout: on UI objects whose
// transforms stay at the origin, `offset` places each collider around that shared origin (a wheel's
// segments around its hub, the pointer above it).
//
// Triggers report OnTriggerEnter2D/OnTriggerExit2D to both objects' components after the physics
// step. As on the ground plane, two colliders touch only when one of their bodies is dynamic: to have
// a moving sensor meet static ones, give it a dynamic Rigidbody2D (gravityScale 0 by default).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody2D;
template <class C, class B>
class BodySpace;

// Base of the screen-plane colliders.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vector2 offset;  // centre in the object's frame

    ~Collider2D() override;

    // The Rigidbody2D whose body carries this collider (on its object or an ancestor), or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    // The shape in the object's frame, before scale.
    virtual ColliderShape Shape() const = 0;

    // The collider is in the world while it is active; destroying it settles its exits.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class BodySpace<Collider2D, Rigidbody2D>;
    BodySpace<Collider2D, Rigidbody2D>* space_ = nullptr;
    std::uint32_t proxy_ = 0;
};

// A rectangle of `size` around `offset`.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};

    ColliderShape Shape() const override;

    static void Reflect(TypeBuilder<BoxCollider2D>& t);
};

// A circle of `radius` around `offset`.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    ColliderShape Shape() const override;

    static void Reflect(TypeBuilder<CircleCollider2D>& t);
};

}  // namespace engine
