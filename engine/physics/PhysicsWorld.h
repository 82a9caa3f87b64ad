#pragma once
// The physics of a run, a runtime module stepped once per fixed step (after every FixedUpdate): the
// level's ground plane (Collider, Rigidbody) and the screen plane (Collider2D, Rigidbody2D), each its
// own Box2D world. A step syncs bodies from their transforms, steps, writes dynamic bodies back, and
// then delivers the trigger enters and exits it produced: exits before enters, each group in the
// order the colliders joined the world, to the components of both objects (and of the Rigidbody's
// object when a child collider rides it). A collider that is disabled, or whose object is deactivated,
// while touching exits at the next dispatch; one that is destroyed exits at its destruction (end of
// frame), while it can still be named. Queries read the ground plane.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/math/Vector.h"

namespace engine {

class Collider;
class Collider2D;
class GameObject;
class Rigidbody;
class Rigidbody2D;
template <class C, class B>
class BodySpace;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// What a ray or a line met first.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;      // of the face it entered: up for a top surface
    float distance = 0;  // from the start
};

class PhysicsWorld final : public RuntimeModule {
  public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    void OnFrame(FramePhase phase) override;
    void OnShutdown() override;

    // One step of `dt` seconds of both planes, then their trigger dispatch (the physics phase does this).
    void Step(float dt);

    // Queries see the world as of the last step, plus colliders enabled or disabled since. This brings
    // bodies and fixtures in line with transforms and collider fields moved since, without stepping.
    void SyncTransforms();

    // The first collider a ray meets within maxDistance (cut at 10 km). Made for rays straight down:
    // the hit is the top surface of the nearest collider below the origin whose footprint holds it.
    // Colliders are prisms (footprint times vertical extent), so other directions work too. A ray
    // starting inside a collider does not hit it; one lying in a top or bottom face grazes it.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Line of sight: the first collider on the segment from `from` to `to` (walls, closed doors),
    // skipping colliders of `ignore` and its descendants. Heights count: a low crate does not block a
    // line above it.
    bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit, const GameObject* ignore = nullptr,
                  QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The colliders whose footprint overlaps the circle (heights ignored), in join order.
    std::vector<Collider*> OverlapCircle(Vector3 center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;
    // The dynamic bodies with a solid collider whose bounding box reaches into the square around the
    // circle, each once, in no particular order: a broad look for steering among moving things, with
    // no exact shape tests and nothing static. Fills `out` (cleared first), so a caller that keeps its
    // vector allocates nothing once it has held the most it meets.
    void DynamicBodiesNear(Vector3 center, float radius, std::vector<Rigidbody*>& out) const;

    // The two worlds, for the components that join them.
    BodySpace<Collider, Rigidbody>& plane() { return *plane_; }
    BodySpace<Collider2D, Rigidbody2D>& screen() { return *screen_; }

  private:
    bool CastSegment(Vector3 from, Vector3 to, const GameObject* ignore, QueryTriggers triggers,
                     RaycastHit& hit) const;

    Runtime& runtime_;
    std::unique_ptr<BodySpace<Collider, Rigidbody>> plane_;
    std::unique_ptr<BodySpace<Collider2D, Rigidbody2D>> screen_;
};

// The physics of the current runtime.
inline PhysicsWorld& Physics() {
    return Runtime::Current().Get<PhysicsWorld>();
}

// Adds the physics module to a runtime and registers the collider and body component types.
void InstallPhysics(Runtime& runtime);

}  // namespace engine
