// The trigger colliders of a space and how they are paired. Triggers are not in Box2D: teleported every
// step, their proxies would leave their fat boxes and be reinserted into Box2D's tree each time. Each
// trigger keeps its placement and box from the last sync or step, and the boxes go into a uniform grid
// rebuilt each step (SensorGrid), which finds trigger pairs; solid colliders on dynamic bodies look
// themselves up in it, and triggers on dynamic bodies look up the other solid colliders in Box2D's
// tree. Box2D's own rules hold: colliders on one body never meet, and one of the two bodies must be
// dynamic. Candidates get Box2D's exact overlap test (an unturned box against another by their boxes,
// which is the same test).
#include <algorithm>

#include "engine/physics/BodySpace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Box2D counts shapes closer than this as overlapping.
constexpr float kTouching = 10.0f * b2_epsilon;

}  // namespace

template <class C, class B>
void BodySpace<C, B>::AddSensor(std::uint32_t slot) {
    Proxy& p = proxies_[slot];
    Sensor s;
    s.slot = slot;
    s.serial = p.serial;
    s.geometry = p.geometry;
    if (p.rigidbody) {
        BodyRecord& r = bodies_[p.rigidbody->slot_];
        s.body = r.body;
        r.riders.push_back(slot);
    }
    p.sensor = static_cast<std::uint32_t>(sensors_.size());
    sensors_.push_back(s);
    sensorBoxes_.emplace_back();
    RefreshSensor(p.sensor);
}

template <class C, class B>
void BodySpace<C, B>::RemoveSensor(std::uint32_t slot, bool unlinkRider) {
    Proxy& p = proxies_[slot];
    if (unlinkRider && p.rigidbody && p.rigidbody->space_ == this) {
        auto& riders = bodies_[p.rigidbody->slot_].riders;
        auto it = std::find(riders.begin(), riders.end(), slot);
        if (it != riders.end()) {
            *it = riders.back();
            riders.pop_back();
        }
    }
    const std::uint32_t index = p.sensor;
    sensors_[index] = sensors_.back();
    sensorBoxes_[index] = sensorBoxes_.back();
    proxies_[sensors_[index].slot].sensor = index;
    sensors_.pop_back();
    sensorBoxes_.pop_back();
    p.sensor = kNoSensor;
}

template <class C, class B>
void BodySpace<C, B>::RefreshSensor(std::uint32_t index) {
    Sensor& s = sensors_[index];
    const Geometry& g = s.geometry;
    if (s.body) {
        s.transform = s.body->GetTransform();
        s.dynamic = s.body->GetType() == b2_dynamicBody;
    } else {
        const PlanePose& pose = proxies_[s.slot].pose;
        s.transform.Set(pose.position, pose.angle);
        s.dynamic = false;
    }
    const b2Transform& xf = s.transform;
    s.aligned = g.kind == ColliderShape::Kind::Box && g.angle == 0 && xf.q.s == 0 && xf.q.c == 1;
    if (s.aligned) {
        // The corners as Box2D places them: local vertex, then the body's offset.
        s.box.lowerBound = {(g.center.x - g.half.x) + xf.p.x, (g.center.y - g.half.y) + xf.p.y};
        s.box.upperBound = {(g.center.x + g.half.x) + xf.p.x, (g.center.y + g.half.y) + xf.p.y};
    } else {
        WithShape(g, true, [&](const b2Shape& shape) { shape.ComputeAABB(&s.box, xf, 0); });
    }
    const b2Vec2 margin(kTouching, kTouching);
    sensorBoxes_[index] = {s.box.lowerBound - margin, s.box.upperBound + margin};
}

template <class C, class B>
void BodySpace<C, B>::RefreshSensors() {
    for (std::uint32_t i = 0; i < sensors_.size(); ++i) RefreshSensor(i);
}

template <class C, class B>
bool BodySpace<C, B>::SensorsTouch(const Sensor& a, const Sensor& b) const {
    if (a.aligned && b.aligned) {
        const float gx = std::max(
            {a.box.lowerBound.x - b.box.upperBound.x, b.box.lowerBound.x - a.box.upperBound.x, 0.0f});
        const float gy = std::max(
            {a.box.lowerBound.y - b.box.upperBound.y, b.box.lowerBound.y - a.box.upperBound.y, 0.0f});
        return gx * gx + gy * gy < kTouching * kTouching;
    }
    bool touch = false;
    WithShape(a.geometry, true, [&](const b2Shape& sa) {
        WithShape(b.geometry, true, [&](const b2Shape& sb) {
            touch = b2TestOverlap(&sa, 0, &sb, 0, a.transform, b.transform);
        });
    });
    return touch;
}

template <class C, class B>
void BodySpace<C, B>::TouchSolid(const Sensor& s, const b2Fixture& f) {
    bool touch = false;
    WithShape(s.geometry, true, [&](const b2Shape& shape) {
        touch = b2TestOverlap(&shape, 0, f.GetShape(), 0, s.transform, f.GetBody()->GetTransform());
    });
    if (!touch) return;
    const std::uint32_t other = SlotOf(&f);
    pairs_.Touch(s.slot, s.serial, other, proxies_[other].serial);
}

template <class C, class B>
void BodySpace<C, B>::FindTriggerPairs() {
    pairs_.BeginScan();
    grid_.Build(sensorBoxes_);
    grid_.ForEachPair([this](std::uint32_t i, std::uint32_t j) {
        const Sensor& a = sensors_[i];
        const Sensor& b = sensors_[j];
        if (!a.dynamic && !b.dynamic) return;
        if (a.body && a.body == b.body) return;
        if (SensorsTouch(a, b)) pairs_.Touch(a.slot, a.serial, b.slot, b.serial);
    });
    // Solid colliders on dynamic bodies meet triggers on any body.
    for (const BodyRecord& r : bodies_) {
        if (r.body->GetType() != b2_dynamicBody) continue;
        for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, r.body->GetTransform(), 0);
            grid_.Query(box, [&](std::uint32_t i) {
                if (sensors_[i].body != r.body) TouchSolid(sensors_[i], *f);
            });
        }
    }
    // Triggers on dynamic bodies meet solid colliders on the other bodies.
    if (world_.GetProxyCount() == 0) return;
    for (std::uint32_t i = 0; i < sensors_.size(); ++i) {
        if (!sensors_[i].dynamic) continue;
        ForEachSolidIn(sensorBoxes_[i], [&](const b2Fixture& f) {
            if (f.GetBody()->GetType() != b2_dynamicBody) TouchSolid(sensors_[i], f);
        });
    }
}

// The class is instantiated in BodySpace.cpp; these are the members defined here.
#define CELLBLOCK_SENSOR_MEMBERS(C, B)                                                           \
    template void BodySpace<C, B>::AddSensor(std::uint32_t);                                     \
    template void BodySpace<C, B>::RemoveSensor(std::uint32_t, bool);                            \
    template void BodySpace<C, B>::RefreshSensor(std::uint32_t);                                 \
    template void BodySpace<C, B>::RefreshSensors();                                             \
    template bool BodySpace<C, B>::SensorsTouch(const BodySpace<C, B>::Sensor&,                  \
                                                const BodySpace<C, B>::Sensor&) const;           \
    template void BodySpace<C, B>::TouchSolid(const BodySpace<C, B>::Sensor&, const b2Fixture&); \
    template void BodySpace<C, B>::FindTriggerPairs();
CELLBLOCK_SENSOR_MEMBERS(Collider, Rigidbody)
CELLBLOCK_SENSOR_MEMBERS(Collider2D, Rigidbody2D)
#undef CELLBLOCK_SENSOR_MEMBERS

}  // namespace engine
