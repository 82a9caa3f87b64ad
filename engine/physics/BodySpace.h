#pragma once
// Internal: one Box2D world with its bodies, fixtures and trigger pairs. The ground plane (Collider,
// Rigidbody) and the screen plane (Collider2D, Rigidbody2D) are two instances of it; game code goes
// through the components and PhysicsWorld.
#include <box2d/box2d.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/TriggerPairs.h"

namespace engine {

class Collider;
class Collider2D;
class Rigidbody;
class Rigidbody2D;

// The world axes of a space's plane: the ground (x, z; turned by yaw; with heights) or the screen
// (x, y; turned by the z rotation).
enum class PlaneAxes { Ground, Screen };

// A placement on a plane.
struct PlanePose {
    b2Vec2 position{0, 0};
    float angle = 0;
    bool operator==(const PlanePose& o) const {
        return position.x == o.position.x && position.y == o.position.y && angle == o.angle;
    }
};

b2Vec2 ToPlane(PlaneAxes axes, Vector3 point);
// The world point at `p` on the plane, keeping the off-plane coordinate of `keep`.
Vector3 FromPlane(PlaneAxes axes, b2Vec2 p, Vector3 keep);
float PlaneAngle(PlaneAxes axes, const Quaternion& rotation);
PlanePose PoseOf(PlaneAxes axes, const Transform& transform);

// The nearest active body component of type B on the object or an ancestor.
template <class B>
B* FindBodyInParents(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* b = dynamic_cast<B*>(c.get())) return b;
        }
    }
    return nullptr;
}

template <class C, class B>
class BodySpace final : public b2ContactListener {
  public:
    // The fixture geometry in its body's frame, after scale.
    struct Geometry {
        ColliderShape::Kind kind = ColliderShape::Kind::Box;
        b2Vec2 center{0, 0};
        float angle = 0;
        b2Vec2 half{0, 0};
        float radius = 0;
        bool operator==(const Geometry& o) const {
            return kind == o.kind && center.x == o.center.x && center.y == o.center.y && angle == o.angle &&
                   half.x == o.half.x && half.y == o.half.y && radius == o.radius;
        }
    };

    // What the space keeps for one collider, from its first enabling to its destruction.
    struct Proxy {
        C* collider = nullptr;         // null: a free slot
        std::uint64_t serial = 0;      // join order: fixes event and query order
        b2Fixture* fixture = nullptr;  // null while the collider is out of the world
        b2Body* ownBody = nullptr;     // the static body of a collider without a rigidbody
        B* rigidbody = nullptr;        // the body it rides, if any
        PlanePose pose;                // the own body's placement
        Geometry geometry;             // what the fixture was built from
        bool trigger = false;
        float yMin = -std::numeric_limits<float>::infinity();  // vertical extent (ground plane)
        float yMax = std::numeric_limits<float>::infinity();
    };

    BodySpace(PlaneAxes axes, b2Vec2 gravity);
    ~BodySpace() override;
    BodySpace(const BodySpace&) = delete;
    BodySpace& operator=(const BodySpace&) = delete;

    // A collider joins (OnEnable) or leaves (OnDisable) the world; leaving turns its touching pairs
    // into exits at the next dispatch.
    void AddCollider(C& collider);
    void RemoveCollider(C& collider);
    // The collider is being destroyed: exits it still owes are delivered now (when `deliver`), while
    // it can still be named, and its slot is released.
    void ForgetCollider(C& collider, bool deliver);
    // A body component joins or leaves; the colliders it carries move onto it or off it.
    void AddBody(B& body);
    void RemoveBody(B& body, bool rehomeColliders);

    // Syncs static and kinematic bodies (and teleported dynamic ones) from their transforms, steps the
    // world, writes dynamic bodies back and collects the trigger changes.
    void Step(float dt);
    // Only the sync part of a step: bodies and fixtures follow transforms and collider fields now.
    void Sync();
    // Delivers the trigger changes collected since the last dispatch to both sides' components.
    void DispatchTriggers();
    // From shutdown on, nothing is delivered.
    void StopDelivering();

    b2Body* BodyOf(const B& body) const;
    void MoveBody(B& body, b2Vec2 target);
    B* RigidbodyOf(const C& collider) const;

    PlaneAxes axes() const { return axes_; }
    const b2World& world() const { return world_; }
    const Proxy& ProxyOf(const b2Fixture& fixture) const { return proxies_[SlotOf(&fixture)]; }
    std::size_t PairCount() const { return pairs_.PairCount(); }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  private:
    struct BodyRecord {
        B* component = nullptr;
        b2Body* body = nullptr;
        PlanePose pose;  // the transform's placement as last synced or written
        float mass = 0, drag = 0, gravityScale = 0;
        b2Vec2 before{0, 0};  // position before the step
        b2Vec2 moveTarget{0, 0};
        b2Vec2 keptVelocity{0, 0};
        bool moving = false;
        bool restoreVelocity = false;
    };

    static std::uint32_t SlotOf(const b2Fixture* f) {
        // Box2D 2.4 only offers the user data through a non-const fixture; it is read, never written.
        return static_cast<std::uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    static bool Overlap(const Proxy& a, const Proxy& b) { return a.yMin < b.yMax && b.yMin < a.yMax; }
    static bool WantsWorld(const C& collider);

    void Attach(std::uint32_t slot);
    void Detach(std::uint32_t slot);
    void SyncBodies(float dt);  // dt 0: pending moves wait for the next step
    void SyncColliders();
    void WriteBack();
    Geometry GeometryOf(const C& collider, const ColliderShape& shape, const B* body) const;
    b2Fixture* CreateFixture(b2Body* body, const Geometry& g, bool trigger, std::uint32_t slot);
    void UpdateExtent(Proxy& p, const ColliderShape& shape) const;
    void ApplyMass(BodyRecord& record);
    void Deliver(std::vector<TriggerPairs::Event>& events);
    C* Resolve(std::uint32_t slot, std::uint64_t serial) const;
    void DeliverSide(C& self, bool enter, C& other);

    PlaneAxes axes_;
    b2World world_;
    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<BodyRecord> bodies_;
    TriggerPairs pairs_;
    std::vector<TriggerPairs::Event> dispatching_;
    std::vector<std::uint32_t> scratch_;
    std::uint64_t nextSerial_ = 1;
    bool delivering_ = true;
};

using PlaneSpace = BodySpace<Collider, Rigidbody>;
using ScreenSpace = BodySpace<Collider2D, Rigidbody2D>;
extern template class BodySpace<Collider, Rigidbody>;
extern template class BodySpace<Collider2D, Rigidbody2D>;

}  // namespace engine
