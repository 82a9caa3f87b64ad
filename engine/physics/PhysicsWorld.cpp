// Queries treat each ground collider as a prism: its Box2D footprint times its vertical extent. A
// segment meets a prism over the part of it that lies in both the footprint (an interval found with
// Box2D ray casts from either end, the shapes being convex) and the height band (an interval from
// the segment's y); the hit is where that overlap starts. Candidates come from Box2D's tree (solid
// colliders, each handed straight to the test: a query allocates nothing) and the plane's trigger
// list. (A ray cast through the tree visits fewer candidates on a long diagonal, but for lines of
// sight a few metres long its traversal costs more than the box query's.)
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BodySpace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float kMaxRayDistance = 10000;
// Compared with a squared length for the footprint, so about 3e-5 there, but with the plain height
// difference for level segments.
constexpr float kFlat = 1e-9f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsUnder(const GameObject& object, const GameObject* ancestor) {
    // The walk starts at the object itself, so an ignored object's own colliders are skipped along
    // with its descendants'.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// Where the segment a→b enters the prism, as a fraction of it, and the normal of the face entered.
bool EnterPrism(const b2Shape& f, const b2Transform& xf, float yMin, float yMax, Vector3 a, Vector3 b,
                float& t, Vector3& normal) {
    const b2Vec2 pa(a.x, a.z), pb(b.x, b.z);
    const bool startsInFootprint = f.TestPoint(xf, pa);
    float t0 = 0, t1 = 1;
    b2Vec2 sideNormal(0, 0);
    // A segment with almost no length on the plane, such as a ray straight down, cannot be cast
    // against the footprint. It either stays inside for its whole length, keeping 0 to 1, or
    // misses.
    if ((pb - pa).LengthSquared() > kFlat) {
        b2RayCastOutput out;
        if (!startsInFootprint) {
            const b2RayCastInput in{pa, pb, 1};
            if (!f.RayCast(&out, in, xf, 0)) return false;
            t0 = out.fraction;
            sideNormal = out.normal;
        }
        // The exit is found by casting back from the far end. On a segment 10 long crossing a
        // footprint from 4 to 6, the forward cast gives t0 = 0.4 and the backward one 0.4, so t1 =
        // 0.6. If the backward cast finds nothing, the interval shrinks to the entry point.
        if (!f.TestPoint(xf, pb)) {
            const b2RayCastInput back{pb, pa, 1};
            t1 = f.RayCast(&out, back, xf, 0) ? 1 - out.fraction : t0;
        }
    } else if (!startsInFootprint) {
        return false;
    }
    const float dy = b.y - a.y;
    const bool level = std::fabs(dy) < kFlat;
    float ty0 = 0, ty1 = 1;
    if (level) {
        if (!(yMin < a.y && a.y < yMax)) return false;  // above, below, or grazing a face
    } else {
        // Falling from y = 10 to 0 through a band from 1 to 3 gives 0.9 for the bottom and 0.7 for
        // the top. The swap puts them in travel order, so the top is entered first at 0.7.
        ty0 = (yMin - a.y) / dy;
        ty1 = (yMax - a.y) / dy;
        if (ty0 > ty1) std::swap(ty0, ty1);
    }
    const float lo = std::max({t0, ty0, 0.0f});
    const float hi = std::min({t1, ty1, 1.0f});
    // Equality passes, so a segment that meets the prism at a single point still counts.
    if (lo > hi) return false;
    if (startsInFootprint && yMin < a.y && a.y < yMax) return false;  // starts inside
    t = lo;
    // The interval that starts later names the face entered. A tie goes to the top or bottom face,
    // which also covers a ray straight down, where t0 is 0 and there is no side normal.
    if (!level && ty0 >= t0) {
        normal = {0, dy < 0 ? 1.0f : -1.0f, 0};
    } else {
        normal = {sideNormal.x, 0, sideNormal.y};
    }
    return true;
}

}  // namespace

// The ground plane's two axes are both horizontal, so its world has no gravity; the screen plane's
// pulls down its y axis.
PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      plane_(std::make_unique<PlaneSpace>(PlaneAxes::Ground, b2Vec2(0, 0))),
      screen_(std::make_unique<ScreenSpace>(PlaneAxes::Screen, b2Vec2(0, -9.81f))) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFrame(FramePhase phase) {
    if (phase == FramePhase::PhysicsStep) Step(static_cast<float>(runtime_.Time().fixedDeltaTime));
}

void PhysicsWorld::OnShutdown() {
    plane_->StopDelivering();
    screen_->StopDelivering();
}

// Both planes finish stepping before either dispatches, so a ground trigger handler never sees the
// screen plane a step behind.
void PhysicsWorld::Step(float dt) {
    plane_->Step(dt);
    screen_->Step(dt);
    plane_->DispatchTriggers();
    screen_->DispatchTriggers();
}

void PhysicsWorld::SyncTransforms() {
    plane_->Sync();
    screen_->Sync();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           QueryTriggers triggers) const {
    const Vector3 d = direction.Normalized();
    // Writing the distance test as a negated comparison makes NaN fail along with zero and
    // negative values.
    if (!Finite(origin) || !Finite(d) || d.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    // An infinite maxDistance is legal: the cut turns it into a finite end point, which the
    // segment arithmetic needs.
    return CastSegment(origin, origin + d * std::min(maxDistance, kMaxRayDistance), nullptr, triggers, hit);
}

bool PhysicsWorld::Linecast(Vector3 from, Vector3 to, RaycastHit& hit, const GameObject* ignore,
                            QueryTriggers triggers) const {
    if (!Finite(from) || !Finite(to)) return false;
    return CastSegment(from, to, ignore, triggers, hit);
}

bool PhysicsWorld::CastSegment(Vector3 from, Vector3 to, const GameObject* ignore, QueryTriggers triggers,
                               RaycastHit& hit) const {
    const b2Vec2 a(from.x, from.z), b(to.x, to.z);
    const PlaneSpace::Proxy* best = nullptr;
    float bestT = 0;
    Vector3 bestNormal;
    auto consider = [&](const PlaneSpace::Proxy& p, const b2Shape& shape, const b2Transform& xf) {
        if (ignore && IsUnder(p.collider->gameObject(), ignore)) return;
        float t;
        Vector3 normal;
        if (!EnterPrism(shape, xf, p.yMin, p.yMax, from, to, t, normal)) return;
        // Nearest wins, and equal fractions go to the lower serial. Without that tie-break the
        // result would depend on the order in which the tree and the trigger list offer
        // candidates.
        if (best && (t > bestT || (t == bestT && p.serial > best->serial))) return;
        best = &p;
        bestT = t;
        bestNormal = normal;
    };
    auto considerSolid = [&](const b2Fixture& f) {
        consider(plane_->ProxyOf(f), *f.GetShape(), f.GetBody()->GetTransform());
    };
    b2AABB box;
    // A vertical ray would give a box with no area, so it is widened by a centimetre on each side.
    // This only gathers candidates; EnterPrism decides what is hit.
    box.lowerBound = b2Min(a, b) - b2Vec2(0.01f, 0.01f);
    box.upperBound = b2Max(a, b) + b2Vec2(0.01f, 0.01f);
    plane_->ForEachSolidIn(box, considerSolid);
    if (triggers == QueryTriggers::Collide) {
        plane_->ForEachSensorIn(box, [&](const PlaneSpace::Sensor& s, const b2Shape& shape) {
            consider(plane_->ProxyOf(s), shape, s.transform);
        });
    }
    // On a miss `hit` keeps whatever the caller had in it.
    if (!best) return false;
    hit.collider = best->collider;
    hit.point = Vector3::Lerp(from, to, bestT);
    hit.normal = bestNormal;
    // `bestT` is a fraction of the whole segment: 0.7 of a 10 m line is 7 m.
    hit.distance = Vector3::Distance(from, to) * bestT;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vector3 center, float radius,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> result;
    // Bad input yields an empty result before Box2D sees any of it.
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return result;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(b2Vec2(center.x, center.z), 0);
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    std::vector<const PlaneSpace::Proxy*> hits;
    auto overlapping = [&](const b2Fixture& f) {
        if (b2TestOverlap(&circle, 0, f.GetShape(), 0, at, f.GetBody()->GetTransform()))
            hits.push_back(&plane_->ProxyOf(f));
    };
    plane_->ForEachSolidIn(box, overlapping);
    if (triggers == QueryTriggers::Collide) {
        plane_->ForEachSensorIn(box, [&](const PlaneSpace::Sensor& s, const b2Shape& shape) {
            if (b2TestOverlap(&circle, 0, &shape, 0, at, s.transform)) hits.push_back(&plane_->ProxyOf(s));
        });
    }
    // Solids arrive in tree order with triggers after them; sorting by serial merges the two into
    // join order.
    std::sort(hits.begin(), hits.end(), [](const auto* x, const auto* y) { return x->serial < y->serial; });
    result.reserve(hits.size());
    for (const auto* p : hits) result.push_back(p->collider);
    return result;
}

void PhysicsWorld::DynamicBodiesNear(Vector3 center, float radius, std::vector<Rigidbody*>& out) const {
    // Clearing comes before the input check, so a rejected call leaves an empty list, not the
    // previous answer.
    out.clear();
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.z - radius);
    box.upperBound.Set(center.x + radius, center.z + radius);
    auto keep = [&](const b2Fixture& f) {
        if (f.GetBody()->GetType() != b2_dynamicBody) return;
        Rigidbody* body = plane_->ProxyOf(f).rigidbody;
        // A body with several solid colliders is offered once for each, so the list is searched
        // before adding. The search is linear, and its cost grows with the number of bodies found.
        if (body && std::find(out.begin(), out.end(), body) == out.end()) out.push_back(body);
    };
    plane_->ForEachSolidIn(box, keep);
}

void InstallPhysics(Runtime& runtime) {
    // A second call on the same runtime does nothing, so neither the module nor the component
    // types are registered twice.
    if (runtime.TryGet<PhysicsWorld>()) return;
    runtime.AddModule(std::make_unique<PhysicsWorld>(runtime));
    TypeRegistry& types = runtime.Types();
    types.Component<BoxCollider>("BoxCollider");
    types.Component<CapsuleCollider>("CapsuleCollider");
    types.Component<Rigidbody>("Rigidbody");
    types.Component<BoxCollider2D>("BoxCollider2D");
    types.Component<CircleCollider2D>("CircleCollider2D");
    types.Component<Rigidbody2D>("Rigidbody2D");
}

}  // namespace engine
