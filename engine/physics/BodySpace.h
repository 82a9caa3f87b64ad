#pragma once
// Internal: one Box2D world with its bodies and solid fixtures, the trigger colliders (kept out of
// Box2D and paired by a grid of their own) and the trigger pairs. The ground plane (Collider,
// Rigidbody) and the screen plane (Collider2D, Rigidbody2D) are two instances of it; game code goes
// through the components and PhysicsWorld.
#include <box2d/box2d.h>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SensorGrid.h"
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

// PoseOf for a transform read again and again: the plane angle is worked out again only when the
// world rotation changed.
struct PoseReader {
    Quaternion rotation{0, 0, 0, 0};  // no rotation reads as this: the first read computes
    float angle = 0;
    PlanePose Read(PlaneAxes axes, const Transform& transform);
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

    static constexpr std::uint32_t kNoSensor = 0xffffffffu;

    // What the space keeps for one collider, from its first enabling to its destruction.
    struct Proxy {
        C* collider = nullptr;             // null: a free slot
        std::uint64_t serial = 0;          // join order: fixes event and query order
        b2Fixture* fixture = nullptr;      // a solid collider's fixture while in the world
        std::uint32_t sensor = kNoSensor;  // a trigger's entry in the sensor list while in the world
        b2Body* ownBody = nullptr;         // the static body of a solid collider without a rigidbody
        B* rigidbody = nullptr;            // the body it rides, if any
        PlanePose pose;                    // its own placement, without a rigidbody
        PoseReader poseReader;
        Geometry geometry;      // what the fixture or sensor was built from
        bool attached = false;  // in the world
        bool trigger = false;
        float yMin = -std::numeric_limits<float>::infinity();  // vertical extent (ground plane)
        float yMax = std::numeric_limits<float>::infinity();
    };

    // A trigger collider in the world: where it stood at the last sync or step.
    struct Sensor {
        std::uint32_t slot = 0;
        std::uint64_t serial = 0;      // the proxy's, kept here so pairing reads only the sensor list
        const b2Body* body = nullptr;  // the body it rides; null: placed by its own pose
        Geometry geometry;             // as the proxy's
        b2Transform transform;
        b2AABB box;            // exact for a box, around the circle for a circle
        bool dynamic = false;  // rides a dynamic body
        bool aligned = false;  // a box turned by nothing: its box is its shape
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
    // A force was applied to the body for its next step.
    void NoteForce(B& body);
    B* RigidbodyOf(const C& collider) const;

    PlaneAxes axes() const { return axes_; }
    const b2World& world() const { return world_; }
    const Proxy& ProxyOf(const b2Fixture& fixture) const { return proxies_[SlotOf(&fixture)]; }
    const Proxy& ProxyOf(const Sensor& sensor) const { return proxies_[sensor.slot]; }
    std::size_t PairCount() const { return pairs_.PairCount(); }

    // Calls visit(fixture) for each solid fixture whose fat box overlaps `box`, walking Box2D's tree
    // with the visitor inlined (b2World's own query calls back through a virtual per fixture).
    template <class Visit>
    void ForEachSolidIn(const b2AABB& box, Visit&& visit) const;
    // Calls visit(sensor, shape) for each trigger whose box overlaps `box` (Box2D's tree holds only
    // solid fixtures), in no particular order.
    template <class Visit>
    void ForEachSensorIn(const b2AABB& box, Visit&& visit) const;
    // Calls use(shape) with the Box2D shape of the geometry.
    template <class Use>
    static void WithShape(const Geometry& g, bool trigger, Use&& use);

    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  private:
    struct BodyRecord {
        B* component = nullptr;
        b2Body* body = nullptr;
        PlanePose pose;  // the transform's placement as last synced or written
        PoseReader poseReader;
        float mass = 0, drag = 0, gravityScale = 0;
        b2Vec2 before{0, 0};  // position before the step
        b2Vec2 moveTarget{0, 0};
        b2Vec2 keptVelocity{0, 0};
        bool moving = false;
        bool restoreVelocity = false;
        bool forced = false;                // a force waits for the next step
        std::vector<std::uint32_t> riders;  // the slots of the triggers it carries
    };

    static std::uint32_t SlotOf(const b2Fixture* f) {
        // Box2D 2.4 only offers the user data through a non-const fixture; it is read, never written.
        return static_cast<std::uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    static bool Overlap(const Proxy& a, const Proxy& b) { return a.yMin < b.yMax && b.yMin < a.yMax; }
    static bool WantsWorld(const C& collider);

    void Attach(std::uint32_t slot);
    void Detach(std::uint32_t slot);
    void AddSensor(std::uint32_t slot);
    void RemoveSensor(std::uint32_t slot, bool unlinkRider);
    void RefreshSensor(std::uint32_t index);
    void RefreshSensors();
    void FindTriggerPairs();
    bool SensorsTouch(const Sensor& a, const Sensor& b) const;
    void TouchSolid(const Sensor& s, const b2Fixture& f);
    void SyncBodies(float dt);  // dt 0: pending moves wait for the next step
    // The body's velocity takes it at least its own half-width (its narrowest solid's) in a step of dt.
    bool Outruns(const BodyRecord& r, float dt) const;
    // Its shapes are circles on its centre and it carries no trigger: Box2D need not hear of its turns.
    static bool TurningMovesNothing(const BodyRecord& r);
    void SyncColliders();
    void WriteBack();
    Geometry GeometryOf(const C& collider, const ColliderShape& shape, const B* body) const;
    b2Fixture* CreateFixture(b2Body* body, const Geometry& g, std::uint32_t slot);
    void UpdateExtent(Proxy& p, const ColliderShape& shape) const;
    void ApplyMass(BodyRecord& record);
    void Deliver(const std::vector<TriggerPairs::Event>& events);  // in delivery order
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
    std::vector<Sensor> sensors_;
    std::vector<b2AABB> sensorBoxes_;  // per sensor: its box widened by the touching distance
    SensorGrid grid_;
    std::uint64_t nextSerial_ = 1;
    bool fastStep_ = false;  // some body may move far enough this step to need time-of-impact
    bool delivering_ = true;
};

template <class C, class B>
template <class Use>
void BodySpace<C, B>::WithShape(const Geometry& g, bool trigger, Use&& use) {
    if (g.kind == ColliderShape::Kind::Box) {
        b2PolygonShape box;
        box.SetAsBox(g.half.x, g.half.y, g.center, g.angle);
        // Box2D pads polygons with a skin for the solver; triggers are not solved, so their footprint
        // stays exact.
        if (trigger) box.m_radius = 0;
        use(static_cast<const b2Shape&>(box));
    } else {
        b2CircleShape circle;
        circle.m_p = g.center;
        circle.m_radius = g.radius;
        use(static_cast<const b2Shape&>(circle));
    }
}

template <class C, class B>
template <class Visit>
void BodySpace<C, B>::ForEachSolidIn(const b2AABB& box, Visit&& visit) const {
    struct Visitor {
        const b2BroadPhase& tree;
        Visit& visit;
        bool QueryCallback(int32 proxy) {
            visit(*static_cast<const b2FixtureProxy*>(tree.GetUserData(proxy))->fixture);
            return true;
        }
    };
    Visitor visitor{world_.GetContactManager().m_broadPhase, visit};
    visitor.tree.Query(&visitor, box);
}

template <class C, class B>
template <class Visit>
void BodySpace<C, B>::ForEachSensorIn(const b2AABB& box, Visit&& visit) const {
    for (const Sensor& s : sensors_) {
        if (!b2TestOverlap(box, s.box)) continue;
        WithShape(s.geometry, true, [&](const b2Shape& shape) { visit(s, shape); });
    }
}

using PlaneSpace = BodySpace<Collider, Rigidbody>;
using ScreenSpace = BodySpace<Collider2D, Rigidbody2D>;
extern template class BodySpace<Collider, Rigidbody>;
extern template class BodySpace<Collider2D, Rigidbody2D>;

// The space of the current runtime's physics (PlaneSpace or ScreenSpace) that a component enabled now
// joins; nullptr when there is no runtime or it has no physics.
template <class Space>
Space* CurrentSpace() {
    Runtime* runtime = Runtime::TryCurrent();
    PhysicsWorld* world = runtime ? runtime->TryGet<PhysicsWorld>() : nullptr;
    if (!world) return nullptr;
    if constexpr (std::is_same_v<Space, PlaneSpace>) {
        return &world->plane();
    } else {
        return &world->screen();
    }
}

}  // namespace engine
