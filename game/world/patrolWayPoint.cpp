/*
 * Casts one ray down from each listed point and moves the point to just above what it hits;
 * reflection exposes the list and the operation by name.
 */
#include "game/world/patrolWayPoint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

void patrolWayPoint::StickToGround() {
    engine::PhysicsWorld& physics = engine::Physics();
    // An editing step may follow moves made since the last physics step.
    physics.SyncTransforms();
    for (const auto& ref : patrolPoints) {
        engine::GameObject* point = ref.Get();
        if (!point) continue;
        engine::RaycastHit hit;
        if (physics.Raycast(point->transform().position(), {0, -1, 0}, 500, hit)) {
            // With ground at height 2, a point at height 7 ends at 2.1.
            point->transform().SetPosition(hit.point + engine::Vector3::Up() * 0.1f);
        }
    }
}

void patrolWayPoint::Reflect(engine::TypeBuilder<patrolWayPoint>& t) {
    t.Field("patrolPoints", &patrolWayPoint::patrolPoints)
        .Method("StickToGround", &patrolWayPoint::StickToGround);
}
