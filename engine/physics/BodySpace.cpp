// How a space runs one step:
// 1. Sync: each body component's transform is compared with the placement last seen; a change
//    (game code moved a door, a sensor, the wheel, or teleported a dynamic body) moves the Box2D
//    body. Each collider's geometry is recomputed from local placements only (never through world
//    positions, whose rounding would change as a body travels), and its fixture is rebuilt when the
//    geometry differs. Rebuilds keep the collider's pairs, so nothing is reported for them.
// 2. Step Box2D. Its solid contacts describe the positions before the step (Box2D updates them
//    before it moves bodies); nothing reads them between steps, and the next step brings them up to
//    date before it solves. On the ground plane PreSolve turns off solid contacts whose vertical
//    extents do not overlap.
// 3. Write moved dynamic and kinematic bodies back to their transforms (the off-plane coordinate
//    stays), then find the trigger pairs at the new positions (BodySpaceSensors.cpp). Then
//    TriggerPairs compares every footprint-touching pair's state (footprints AND vertical extents)
//    with what was last reported.
// 4. Dispatch, after the step and never during it: exits, then enters, each in join order, to the
//    components of both objects. A pair that starts and stops touching within one step produces
//    nothing; a collider disabled and re-enabled between two steps while inside exits and enters
//    again, as a fresh arrival.
// Colliders enter and leave the world at once (OnEnable / OnDisable), so queries see them at once.
#include "engine/physics/BodySpace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Footprints smaller than this would make degenerate Box2D shapes.
constexpr float kMinExtent = 0.001f;
// Box2D suggests 8 velocity iterations; without friction, bounce or stacks, contacts between the
// characters of a crowd of 500 settled no differently with 4 (the overlaps left between them after
// each step were as many and as deep), and the solver's work grows with how densely they stand.
constexpr int kVelocityIterations = 4;
constexpr int kPositionIterations = 3;

b2BodyType TypeOf(const Rigidbody& rb) {
    return rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
}
b2BodyType TypeOf(const Rigidbody2D& rb) {
    switch (rb.bodyType) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
float GravityOf(const Rigidbody&) {
    return 0;
}
float GravityOf(const Rigidbody2D& rb) {
    return rb.gravityScale;
}

void SendTrigger(Component& c, bool enter, Collider& other) {
    if (enter) {
        c.OnTriggerEnter(other);
    } else {
        c.OnTriggerExit(other);
    }
}
void SendTrigger(Component& c, bool enter, Collider2D& other) {
    if (enter) {
        c.OnTriggerEnter2D(other);
    } else {
        c.OnTriggerExit2D(other);
    }
}

// Every live component of an active object hears the trigger (a disabled one too, so it can react
// by enabling itself); the walk stops once the object is destroyed or deactivated by a handler.
template <class C>
void DeliverTo(GameObject& object, bool enter, C& other) {
    const auto& list = object.components();
    for (std::size_t i = 0; i < list.size(); ++i) {  // handlers may add components
        if (object.IsDestroyed() || !object.activeInHierarchy()) return;
        Component* c = list[i].get();
        if (!c->IsDestroyed()) SendTrigger(*c, enter, other);
    }
}

bool Degenerate(const ColliderShape& s) {
    return s.kind == ColliderShape::Kind::Box ? !(s.halfSize.x > 0 && s.halfSize.y > 0) : !(s.radius > 0);
}

}  // namespace

b2Vec2 ToPlane(PlaneAxes axes, Vector3 p) {
    return axes == PlaneAxes::Ground ? b2Vec2(p.x, p.z) : b2Vec2(p.x, p.y);
}

Vector3 FromPlane(PlaneAxes axes, b2Vec2 p, Vector3 keep) {
    return axes == PlaneAxes::Ground ? Vector3{p.x, keep.y, p.y} : Vector3{p.x, p.y, keep.z};
}

float PlaneAngle(PlaneAxes axes, const Quaternion& rotation) {
    // Where the object's local x axis points on the plane.
    const Vector3 r = rotation * Vector3::Right();
    return axes == PlaneAxes::Ground ? std::atan2(r.z, r.x) : std::atan2(r.y, r.x);
}

PlanePose PoseOf(PlaneAxes axes, const Transform& t) {
    return {ToPlane(axes, t.position()), PlaneAngle(axes, t.rotation())};
}

PlanePose PoseReader::Read(PlaneAxes axes, const Transform& t) {
    const bool root = !t.parent();  // most bodies: the world placement is the local one
    const Quaternion r = root ? t.localRotation : t.rotation();
    if (!(r == rotation)) {
        rotation = r;
        angle = PlaneAngle(axes, r);
    }
    return {ToPlane(axes, root ? t.localPosition : t.position()), angle};
}

template <class C, class B>
BodySpace<C, B>::BodySpace(PlaneAxes axes, b2Vec2 gravity) : axes_(axes), world_(gravity) {
    world_.SetContactListener(this);
    // A static sensor moved onto a resting body must still be noticed.
    world_.SetAllowSleeping(false);
}

template <class C, class B>
BodySpace<C, B>::~BodySpace() {
    // Components outliving the space must not call back into it; the world frees every body.
    for (Proxy& p : proxies_) {
        if (p.collider) p.collider->space_ = nullptr;
    }
    for (BodyRecord& r : bodies_) r.component->space_ = nullptr;
    world_.SetContactListener(nullptr);
}

template <class C, class B>
bool BodySpace<C, B>::WantsWorld(const C& c) {
    return !c.IsDestroyed() && c.isActiveAndEnabled() && c.gameObject().activeInHierarchy();
}

template <class C, class B>
void BodySpace<C, B>::AddCollider(C& c) {
    if (c.space_ && c.space_ != this) return;
    if (!c.space_) {
        std::uint32_t slot;
        if (freeSlots_.empty()) {
            slot = static_cast<std::uint32_t>(proxies_.size());
            proxies_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        proxies_[slot] = Proxy{};
        proxies_[slot].collider = &c;
        proxies_[slot].serial = nextSerial_++;
        c.space_ = this;
        c.proxy_ = slot;
    }
    if (!proxies_[c.proxy_].attached) Attach(c.proxy_);
}

template <class C, class B>
void BodySpace<C, B>::RemoveCollider(C& c) {
    if (c.space_ != this) return;
    pairs_.Leave(c.proxy_);
    Detach(c.proxy_);
}

template <class C, class B>
void BodySpace<C, B>::ForgetCollider(C& c, bool deliver) {
    if (c.space_ != this) return;
    const std::uint32_t slot = c.proxy_;
    if (proxies_[slot].attached) {
        if (deliver) pairs_.Leave(slot);
        Detach(slot);
    }
    std::vector<TriggerPairs::Event> flushed;
    pairs_.Forget(slot, flushed);
    TriggerPairs::SortForDelivery(flushed);
    if (deliver && delivering_) Deliver(flushed);
    proxies_[slot] = Proxy{};
    freeSlots_.push_back(slot);
    c.space_ = nullptr;
}

template <class C, class B>
void BodySpace<C, B>::AddBody(B& rb) {
    if (rb.space_) return;
    if (!(rb.mass > 0))
        Log::Warning("body on '{}' has mass {}; using 1e-7 kg", rb.gameObject().Path(), rb.mass);
    const PlanePose pose = PoseOf(axes_, rb.transform());
    b2BodyDef def;
    def.type = TypeOf(rb);
    def.position = pose.position;
    def.angle = pose.angle;
    def.fixedRotation = true;
    def.allowSleep = false;
    def.linearDamping = std::max(rb.drag, 0.0f);
    def.gravityScale = GravityOf(rb);
    BodyRecord record;
    record.component = &rb;
    record.body = world_.CreateBody(&def);
    record.pose = pose;
    record.mass = rb.mass;
    record.drag = rb.drag;
    record.gravityScale = def.gravityScale;
    rb.space_ = this;
    rb.slot_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(record);
    ApplyMass(bodies_.back());

    // Colliders already in the world below it now ride it.
    for (C* c : rb.gameObject().template GetComponentsInChildren<C>()) {
        if (c->space_ != this || !proxies_[c->proxy_].attached) continue;
        if (proxies_[c->proxy_].rigidbody == &rb || FindBodyInParents<B>(c->gameObject()) != &rb) continue;
        Detach(c->proxy_);
        Attach(c->proxy_);
    }
}

template <class C, class B>
void BodySpace<C, B>::RemoveBody(B& rb, bool rehomeColliders) {
    if (rb.space_ != this) return;
    const std::uint32_t index = rb.slot_;
    scratch_.clear();
    for (b2Fixture* f = bodies_[index].body->GetFixtureList(); f; f = f->GetNext())
        scratch_.push_back(SlotOf(f));
    for (std::uint32_t slot : bodies_[index].riders) {
        RemoveSensor(slot, false);
        scratch_.push_back(slot);
    }
    for (std::uint32_t slot : scratch_) {
        proxies_[slot].fixture = nullptr;
        proxies_[slot].rigidbody = nullptr;
        proxies_[slot].attached = false;
    }
    world_.DestroyBody(bodies_[index].body);  // ends the fixtures' contacts
    if (index + 1 != bodies_.size()) bodies_[index] = std::move(bodies_.back());
    bodies_[index].component->slot_ = index;
    bodies_.pop_back();
    rb.space_ = nullptr;
    if (!rehomeColliders) return;
    // Colliders that stay in the world become static (or ride an ancestor's body), keeping their pairs.
    const std::vector<std::uint32_t> slots = scratch_;
    for (std::uint32_t slot : slots) {
        if (proxies_[slot].collider && WantsWorld(*proxies_[slot].collider)) Attach(slot);
    }
}

template <class C, class B>
void BodySpace<C, B>::Attach(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    C& c = *p.collider;
    B* rb = FindBodyInParents<B>(c.gameObject());
    if (rb && rb->space_ != this) rb = nullptr;
    const ColliderShape shape = c.Shape();
    if (Degenerate(shape)) {
        Log::Warning("collider on '{}' has a footprint without area; using {} m", c.gameObject().Path(),
                     kMinExtent);
    }
    p.rigidbody = rb;
    p.geometry = GeometryOf(c, shape, rb);
    p.trigger = c.isTrigger;
    p.attached = true;
    if (!rb) p.pose = PoseOf(axes_, c.transform());
    UpdateExtent(p, shape);
    if (p.trigger) {
        AddSensor(slot);
        return;
    }
    b2Body* body;
    if (rb) {
        body = bodies_[rb->slot_].body;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = p.pose.position;
        def.angle = p.pose.angle;
        p.ownBody = world_.CreateBody(&def);
        body = p.ownBody;
    }
    p.fixture = CreateFixture(body, p.geometry, slot);
    if (rb) ApplyMass(bodies_[rb->slot_]);
}

template <class C, class B>
void BodySpace<C, B>::Detach(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (p.sensor != kNoSensor) {
        RemoveSensor(slot, true);
    } else if (p.ownBody) {
        world_.DestroyBody(p.ownBody);
    } else if (p.fixture) {
        p.fixture->GetBody()->DestroyFixture(p.fixture);
        if (p.rigidbody && p.rigidbody->space_ == this) ApplyMass(bodies_[p.rigidbody->slot_]);
    }
    p.ownBody = nullptr;
    p.fixture = nullptr;
    p.rigidbody = nullptr;
    p.attached = false;
}

template <class C, class B>
typename BodySpace<C, B>::Geometry BodySpace<C, B>::GeometryOf(const C& c, const ColliderShape& shape,
                                                               const B* rb) const {
    // The shape's centre and turn in the frame of the body's object, from local placements only.
    const Transform& t = c.transform();
    const Transform& frame = rb ? rb->transform() : t;
    const Vector3 s = t.lossyScale();
    Geometry g;
    g.kind = shape.kind;
    if (&frame == &t) {  // the collider is on the body's object, or has no body
        g.center = ToPlane(axes_, Vector3::Scale(s, shape.center));
    } else {
        Vector3 local = shape.center;
        Quaternion turn;
        for (const Transform* at = &t; at && at != &frame; at = at->parent()) {
            local = at->localPosition + at->localRotation * Vector3::Scale(at->localScale, local);
            turn = at->localRotation * turn;
        }
        g.center = ToPlane(axes_, Vector3::Scale(frame.lossyScale(), local));
        g.angle = PlaneAngle(axes_, turn);
    }
    const float su = std::fabs(s.x);
    const float sv = std::fabs(axes_ == PlaneAxes::Ground ? s.z : s.y);
    if (shape.kind == ColliderShape::Kind::Box) {
        g.half = {std::max(shape.halfSize.x * su, kMinExtent), std::max(shape.halfSize.y * sv, kMinExtent)};
    } else {
        g.radius = std::max(shape.radius * std::max(su, sv), kMinExtent);
    }
    return g;
}

template <class C, class B>
b2Fixture* BodySpace<C, B>::CreateFixture(b2Body* body, const Geometry& g, std::uint32_t slot) {
    b2FixtureDef def;
    def.density = 0;   // the body's mass is set whole from its component
    def.friction = 0;  // bodies slide along walls
    def.userData.pointer = slot;
    b2Fixture* fixture = nullptr;
    WithShape(g, false, [&](const b2Shape& shape) {
        def.shape = &shape;
        fixture = body->CreateFixture(&def);
    });
    return fixture;
}

template <class C, class B>
void BodySpace<C, B>::UpdateExtent(Proxy& p, const ColliderShape& shape) const {
    if (axes_ != PlaneAxes::Ground) return;
    const Transform& t = p.collider->transform();
    const float centerY = t.TransformPoint(shape.center).y;
    const float half = shape.halfHeight * std::fabs(t.lossyScale().y);
    p.yMin = centerY - half;
    p.yMax = centerY + half;
}

template <class C, class B>
void BodySpace<C, B>::ApplyMass(BodyRecord& r) {
    if (r.body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    data.mass = r.component->mass > 0 ? r.component->mass : 1e-7f;
    data.center = b2Vec2(0, 0);
    data.I = 0;
    r.body->SetMassData(&data);
}

template <class C, class B>
bool BodySpace<C, B>::TurningMovesNothing(const BodyRecord& r) {
    if (!r.riders.empty()) return false;
    for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_circle) return false;
        const b2Vec2 c = static_cast<const b2CircleShape*>(f->GetShape())->m_p;
        if (c.x != 0 || c.y != 0) return false;
    }
    return true;
}

template <class C, class B>
bool BodySpace<C, B>::Outruns(const BodyRecord& r, float dt) const {
    const float reach = r.body->GetLinearVelocity().Length() * dt;
    if (!(reach > 0)) return false;
    for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
        const Geometry& g = proxies_[SlotOf(f)].geometry;
        const float halfWidth = g.kind == ColliderShape::Kind::Box ? std::min(g.half.x, g.half.y) : g.radius;
        if (!(reach < halfWidth)) return true;
    }
    return false;
}

template <class C, class B>
void BodySpace<C, B>::SyncBodies(float dt) {
    for (BodyRecord& r : bodies_) {
        B& rb = *r.component;
        b2Body* body = r.body;
        const b2BodyType type = TypeOf(rb);
        bool massDirty = false;
        if (type != body->GetType()) {
            body->SetType(type);
            // SetType drops the body's contacts; this makes Box2D look for them again in this step.
            body->SetTransform(body->GetPosition(), body->GetAngle());
            massDirty = true;
        }
        if (rb.mass != r.mass) {
            if (!(rb.mass > 0))
                Log::Warning("body on '{}' has mass {}; using 1e-7 kg", rb.gameObject().Path(), rb.mass);
            r.mass = rb.mass;
            massDirty = true;
        }
        if (massDirty) ApplyMass(r);
        if (rb.drag != r.drag) {
            r.drag = rb.drag;
            body->SetLinearDamping(std::max(rb.drag, 0.0f));
        }
        const float gravity = GravityOf(rb);
        if (gravity != r.gravityScale) {
            r.gravityScale = gravity;
            body->SetGravityScale(gravity);
        }
        const bool moveNow = r.moving && dt > 0;
        if (moveNow && type == b2_staticBody) {
            r.moving = false;
            Transform& t = rb.transform();
            t.SetPosition(FromPlane(axes_, r.moveTarget, t.position()));
        }
        const PlanePose pose = r.poseReader.Read(axes_, rb.transform());
        if (!(pose == r.pose)) {
            // A turn alone is not passed on to a round body: placing it anew would also rebuild its
            // box in the broad phase, every frame for each walker that steers.
            const bool moved = pose.position.x != r.pose.position.x || pose.position.y != r.pose.position.y;
            if (moved || !TurningMovesNothing(r)) body->SetTransform(pose.position, pose.angle);
            r.pose = pose;
        }
        if (moveNow && r.moving) {
            // One step of the velocity that lands on the target, so the solver still stops or pushes;
            // the body's own velocity comes back after the step.
            r.moving = false;
            r.keptVelocity = body->GetLinearVelocity();
            r.restoreVelocity = true;
            body->SetLinearVelocity((1.0f / dt) * (r.moveTarget - body->GetPosition()));
        }
        r.before = body->GetPosition();
        if (dt > 0 && type != b2_staticBody && !fastStep_) fastStep_ = r.forced || Outruns(r, dt);
        // A body with nothing in Box2D's world (its colliders are all triggers) that no velocity, force
        // or gravity moves would come out of the step unchanged: asleep, the step skips it. Box2D
        // wakes it itself when a velocity, force or impulse is given.
        const b2Vec2 g = body->GetGravityScale() * world_.GetGravity();
        const b2Vec2 v = body->GetLinearVelocity();
        const bool idle = type != b2_staticBody && !r.forced && !body->GetFixtureList() &&
                          !body->GetJointList() && v.x == 0 && v.y == 0 && body->GetAngularVelocity() == 0 &&
                          (type != b2_dynamicBody || (g.x == 0 && g.y == 0));
        if (idle == body->IsAwake()) body->SetAwake(!idle);
    }
}

template <class C, class B>
void BodySpace<C, B>::SyncColliders() {
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        Proxy& p = proxies_[slot];
        if (!p.attached) continue;
        C& c = *p.collider;
        if (!p.rigidbody) {
            const PlanePose pose = p.poseReader.Read(axes_, c.transform());
            if (!(pose == p.pose)) {
                if (p.ownBody) p.ownBody->SetTransform(pose.position, pose.angle);
                p.pose = pose;
            }
        }
        const ColliderShape shape = c.Shape();
        if (c.isTrigger != p.trigger) {
            // A collider that turns into a trigger or back starts its pairs afresh.
            pairs_.Leave(slot);
            Detach(slot);
            Attach(slot);
            continue;
        }
        const Geometry g = GeometryOf(c, shape, p.rigidbody);
        if (!(g == p.geometry)) {
            if (p.fixture) {
                b2Body* body = p.fixture->GetBody();
                body->DestroyFixture(p.fixture);
                p.fixture = CreateFixture(body, g, slot);
                if (p.rigidbody) ApplyMass(bodies_[p.rigidbody->slot_]);
            } else if (p.sensor != kNoSensor) {
                sensors_[p.sensor].geometry = g;
            }
            p.geometry = g;
        }
        UpdateExtent(p, shape);
    }
}

template <class C, class B>
void BodySpace<C, B>::WriteBack() {
    for (BodyRecord& r : bodies_) {
        b2Body* body = r.body;
        r.forced = false;  // the step used the force up
        if (r.restoreVelocity) {
            body->SetLinearVelocity(r.keptVelocity);
            r.restoreVelocity = false;
        }
        if (body->GetType() == b2_staticBody) continue;
        const b2Vec2 p = body->GetPosition();
        if (p.x == r.before.x && p.y == r.before.y) continue;
        Transform& t = r.component->transform();
        t.SetPosition(FromPlane(axes_, p, t.position()));
        // What the transform reads back, so the next sync sees no teleport.
        r.pose = r.poseReader.Read(axes_, t);
    }
}

template <class C, class B>
void BodySpace<C, B>::Step(float dt) {
    if (!(dt > 0)) return;
    fastStep_ = false;
    SyncBodies(dt);
    SyncColliders();
    // Box2D's time-of-impact pass keeps fast bodies from passing through others, at a cost that grows
    // with every contact in the world (characters pressing on walls set it off each step). A body that
    // moves less than its own half-width in a step cannot pass through anything: the pass runs only in
    // steps where some body moves faster, or a force may make it.
    world_.SetContinuousPhysics(fastStep_);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    RefreshSensors();
    FindTriggerPairs();
    pairs_.Evaluate([this](std::uint32_t a, std::uint32_t b) { return Overlap(proxies_[a], proxies_[b]); });
}

template <class C, class B>
void BodySpace<C, B>::Sync() {
    SyncBodies(0);
    SyncColliders();
    RefreshSensors();
}

template <class C, class B>
void BodySpace<C, B>::DispatchTriggers() {
    pairs_.TakeEvents(dispatching_);
    if (delivering_) Deliver(dispatching_);
    dispatching_.clear();
}

template <class C, class B>
void BodySpace<C, B>::StopDelivering() {
    delivering_ = false;
    pairs_.DropEvents();
}

template <class C, class B>
void BodySpace<C, B>::Deliver(const std::vector<TriggerPairs::Event>& events) {
    for (const TriggerPairs::Event& e : events) {
        C* a = Resolve(e.a, e.serialA);
        C* b = Resolve(e.b, e.serialB);
        if (!a || !b) continue;
        DeliverSide(*a, e.enter, *b);
        DeliverSide(*b, e.enter, *a);
    }
}

template <class C, class B>
C* BodySpace<C, B>::Resolve(std::uint32_t slot, std::uint64_t serial) const {
    if (slot >= proxies_.size() || proxies_[slot].serial != serial) return nullptr;
    return proxies_[slot].collider;
}

template <class C, class B>
void BodySpace<C, B>::DeliverSide(C& self, bool enter, C& other) {
    GameObject& object = self.gameObject();
    DeliverTo(object, enter, other);
    // The body's object hears about its child colliders too.
    B* rb = RigidbodyOf(self);
    if (rb && &rb->gameObject() != &object) DeliverTo(rb->gameObject(), enter, other);
}

template <class C, class B>
b2Body* BodySpace<C, B>::BodyOf(const B& rb) const {
    return rb.space_ == this ? bodies_[rb.slot_].body : nullptr;
}

template <class C, class B>
void BodySpace<C, B>::MoveBody(B& rb, b2Vec2 target) {
    if (rb.space_ != this) return;
    bodies_[rb.slot_].moving = true;
    bodies_[rb.slot_].moveTarget = target;
}

template <class C, class B>
void BodySpace<C, B>::NoteForce(B& rb) {
    if (rb.space_ == this) bodies_[rb.slot_].forced = true;
}

template <class C, class B>
B* BodySpace<C, B>::RigidbodyOf(const C& c) const {
    if (c.space_ == this && proxies_[c.proxy_].attached) return proxies_[c.proxy_].rigidbody;
    return FindBodyInParents<B>(c.gameObject());
}

template <class C, class B>
void BodySpace<C, B>::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Solid colliders at different heights pass over and under each other.
    if (!Overlap(proxies_[SlotOf(contact->GetFixtureA())], proxies_[SlotOf(contact->GetFixtureB())])) {
        contact->SetEnabled(false);
    }
}

template class BodySpace<Collider, Rigidbody>;
template class BodySpace<Collider2D, Rigidbody2D>;

}  // namespace engine
