#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/PhysicsHarness.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::Harness;

// From y = 5 the crate's top is 4 away, so a reach of 3 finds nothing. A ray that starts inside
// the crate at 0.5 does not report it and goes on to the floor, yet one starting exactly on the
// top face at y = 1 hits at distance 0.
TEST(Queries, RaycastDownHitsTheTopSurfaceOfTheNearestColliderBelow) {
    Harness h;
    GameObject& floor = h.Block("Floor", {0, -1, 0}, {20, 1, 20});  // top at y = 0
    GameObject& crate = h.Block("Crate", {2, 0, 0}, {1, 1, 1});     // top at y = 1
    h.Zone("Zone", "Zone", {-2, 0, 0}, {1, 4, 1});                  // a trigger, top at y = 4
    h.Step();
    struct Case {
        const char* name;
        Vector3 origin;
        float maxDistance;
        GameObject* expected;  // nullptr: no hit
        float y;
    };
    const Case cases[] = {
        {"onto the crate", {2, 5, 0}, 10, &crate, 1},
        {"onto the floor", {0, 5, 0}, 10, &floor, 0},
        {"crate out of range", {2, 5, 0}, 3, nullptr, 0},
        {"from inside the crate", {2, 0.5f, 0}, 10, &floor, 0},
        {"from the crate's top face", {2, 1, 0}, 10, &crate, 1},
        {"through the trigger", {-2, 5, 0}, 10, &floor, 0},
        {"beyond every footprint", {50, 5, 0}, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = engine::Physics().Raycast(c.origin, Vector3::Down(), c.maxDistance, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        // Without a hit there is no collider to follow, so the checks below would dereference
        // nothing useful.
        if (!found) continue;
        EXPECT_EQ(&hit.collider->gameObject(), c.expected);
        EXPECT_NEAR(hit.point.y, c.y, 1e-5f);
        EXPECT_NEAR(hit.distance, c.origin.y - c.y, 1e-5f);
        EXPECT_EQ(hit.normal, Vector3::Up());
    }
}

TEST(Queries, LineOfSightIsBlockedByWallsNotByTriggersOrLowCrates) {
    Harness h;
    GameObject& wall = h.Block("Wall", {5, 0, 0}, {1, 3, 10});  // near face at x = 4.5
    GameObject& zone = h.Zone("Zone", "Zone", {3, 0, 0}, {1, 3, 1});
    GameObject& crate = h.Block("Crate", {2, 0, 0}, {1, 1, 1});  // 1 m tall
    h.Step();
    const Vector3 eye{0, 1.5f, 0}, target{10, 1.5f, 0};
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics().Linecast(eye, target, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &wall);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.normal, (Vector3{-1, 0, 0}));

    // The zone's near face is at x = 2.5, ahead of the wall's at 4.5, so once triggers count it
    // becomes the first hit.
    ASSERT_TRUE(engine::Physics().Linecast(eye, target, hit, nullptr, QueryTriggers::Collide));
    EXPECT_EQ(&hit.collider->gameObject(), &zone);
    EXPECT_FALSE(engine::Physics().Linecast(eye, target, hit, &wall))
        << "the wall ignored, nothing else blocks";
    // The crate reaches only y = 1, so the eye line at 1.5 passes over it and this one at 0.5
    // meets it.
    ASSERT_TRUE(engine::Physics().Linecast({0, 0.5f, 0}, {10, 0.5f, 0}, hit)) << "a line at crate height";
    EXPECT_EQ(&hit.collider->gameObject(), &crate);

    wall.GetComponent<Collider>()->SetEnabled(false);  // the door opens: seen at once
    EXPECT_FALSE(engine::Physics().Linecast(eye, target, hit));
    // Enabled again first, so that the miss after the move is due to the new position. At z = 20
    // and 10 deep, the wall spans z = 15 to 25, clear of the line at z = 0.
    wall.GetComponent<Collider>()->SetEnabled(true);
    wall.transform().localPosition.z = 20;  // slides away: seen after a sync
    engine::Physics().SyncTransforms();
    EXPECT_FALSE(engine::Physics().Linecast(eye, target, hit));
}

TEST(Queries, LineOfSightThroughACrowdMeetsTheNearestBody) {
    // 300 pillars (footprint circles of radius 0.5), every other one 2 m tall and the rest 0.5 m (lines
    // pass over those), and lines at waist height between random points: the hit must be the tall
    // pillar the line enters first, found here by plain geometry.
    Harness h;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> where(0, 30);
    std::vector<GameObject*> pillars;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = h.scene.CreateObject("Pillar");
        o.transform().localPosition = {where(rng), 0, where(rng)};
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.height = i % 2 ? 0.5f : 2;
        capsule.center = {0, capsule.height / 2, 0};
        if (i % 2 == 0) pillars.push_back(&o);
    }
    h.Step();
    for (int line = 0; line < 200; ++line) {
        const Vector3 from{where(rng), 1, where(rng)}, to{where(rng), 1, where(rng)};
        const Vector3 d = to - from;
        GameObject* nearest = nullptr;
        float nearestT = 2;
        for (GameObject* p : pillars) {
            const Vector3 c = from - p->transform().position();
            const float a = d.x * d.x + d.z * d.z, b = c.x * d.x + c.z * d.z,
                        k = c.x * c.x + c.z * c.z - 0.25f;
            if (k < 0 || b * b - a * k < 0) continue;  // starts inside (not a hit), or passes by
            const float t = (-b - std::sqrt(b * b - a * k)) / a;
            if (t >= 0 && t <= 1 && t < nearestT) {
                nearest = p;
                nearestT = t;
            }
        }
        SCOPED_TRACE(line);
        RaycastHit hit;
        ASSERT_EQ(engine::Physics().Linecast(from, to, hit), nearest != nullptr);
        if (!nearest) continue;
        EXPECT_EQ(&hit.collider->gameObject(), nearest);
        EXPECT_NEAR(hit.distance, nearestT * d.Magnitude(), 1e-3f);
    }
}

TEST(Queries, LinecastFromAboveAFootprintMeetsItsTopBeforeAWallBeyond) {
    Harness h;
    GameObject& crate = h.Block("Crate", {0, 0, 0}, {2, 1, 2});  // top at y = 1, footprint x in [-1, 1]
    h.Block("Wall", {1.5f, 0, 0}, {0.5f, 3, 2});
    h.Step();
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics().Linecast({0, 1.5f, 0}, {2, -0.5f, 0}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &crate);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::Up());
}

TEST(Queries, CollidersEnteredAtOnePointGoByJoinOrder) {
    for (bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst ? "left joined first" : "right joined first");
        Harness h;
        // Two walls sharing the face the line enters, each made in turn first.
        GameObject* left = nullptr;
        GameObject* right = nullptr;
        for (int i = 0; i < 2; ++i) {
            if ((i == 0) == leftFirst) {
                left = &h.Block("Left", {5, 0, -1}, {1, 3, 2});
            } else {
                right = &h.Block("Right", {5, 0, 1}, {1, 3, 2});
            }
        }
        h.Step();
        RaycastHit hit;
        ASSERT_TRUE(engine::Physics().Linecast({0, 1, 0}, {10, 1, 0}, hit));
        EXPECT_EQ(&hit.collider->gameObject(), leftFirst ? left : right);
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    }
}

TEST(Queries, OverlapCircleListsFootprintsInJoinOrder) {
    Harness h;
    GameObject& wall = h.Block("Wall", {5, 0, 0}, {1, 3, 10});
    GameObject& zone = h.Zone("Zone", "Zone", {3, 0, 0}, {1, 3, 1});
    h.Block("Crate", {1, 0, 0}, {1, 1, 1});  // 1.5 from the centre: out of reach
    h.Step();
    // The circle covers x from 3 to 5. The wall's face at 4.5 and the zone's at 3.5 are both 0.5
    // from the centre, so distance cannot settle the order: the wall comes first because it was
    // created first.
    const auto all = engine::Physics().OverlapCircle({4, 0, 0}, 1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0]->gameObject(), &wall);
    EXPECT_EQ(&all[1]->gameObject(), &zone);
    const auto solid = engine::Physics().OverlapCircle({4, 0, 0}, 1, QueryTriggers::Ignore);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(&solid[0]->gameObject(), &wall);
}

TEST(Queries, DynamicBodiesNearListsEachMovingBodyOnceAndNothingStatic) {
    Harness h;
    h.Block("Wall", {4, 0, 0}, {1, 3, 10});
    GameObject& walker = h.Walker("Walker", "Untagged", {4, 0, 1});
    auto& second = walker.AddComponent<engine::BoxCollider>();  // two fixtures, one body
    second.center = {0.5f, 1, 0};
    GameObject& carried = h.Walker("Carried", "Untagged", {5, 0, 0});
    carried.GetComponent<engine::Rigidbody>()->isKinematic = true;
    GameObject& ghost = h.Walker("Ghost", "Untagged", {3, 0, 0});
    ghost.GetComponent<engine::CapsuleCollider>()->isTrigger = true;  // no solid collider in Box2D
    h.Walker("Far", "Untagged", {20, 0, 0});
    h.Step();
    std::vector<engine::Rigidbody*> near{nullptr};
    engine::Physics().DynamicBodiesNear({4, 0, 0}, 2, near);
    ASSERT_EQ(near.size(), 1u)
        << "the stale entry is cleared, the wall, kinematic, trigger and far ones left out";
    EXPECT_EQ(&near[0]->gameObject(), &walker);
}

}  // namespace
