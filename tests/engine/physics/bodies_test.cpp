#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "support/PhysicsHarness.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::Harness;

// A body whose capsule sits on a child object, as characters are built.
Rigidbody& Character(Harness& h, Vector3 position) {
    // The Rigidbody goes on the root while the collider is on the child, so the tests also depend
    // on a body picking up colliders below it. The returned reference belongs to an object owned
    // by the harness's scene and must not outlive the harness.
    GameObject& root = h.scene.CreateObject("Character");
    root.transform().localPosition = position;
    auto child = std::make_unique<GameObject>("Body");
    child->AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
    root.AddChild(std::move(child));
    return root.AddComponent<Rigidbody>();
}

// A free body covers 100 steps of 0.02 s at 4 m/s, which is 8 m, while a blocked one ends near x =
// 2.0, half a metre short of the face at 2.5. The beam spans heights 2.5 to 3.5 and must let the
// body pass beneath it.
TEST(Bodies, SolidColliderStopsADynamicBodyOnlyAtItsHeight) {
    struct Case {
        const char* name;
        float base, height;
        bool trigger;
        bool stops;
    };
    const Case cases[] = {
        {"wall", 0, 3, false, true},
        {"beam over the head", 2.5f, 1, false, false},
        {"trigger", 0, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject& wall = h.Block("Wall", {3, c.base, 0}, {1, c.height, 10});  // near face at x = 2.5
        wall.GetComponent<engine::BoxCollider>()->isTrigger = c.trigger;
        Rigidbody& body = Character(h, {0, 0, 0});
        for (int i = 0; i < 100; ++i) {  // 2 s at 4 m/s
            // Set again before each step so that the body keeps pushing even if contact with the
            // wall takes its speed away.
            body.SetVelocity({4, 0, 0});
            h.Step();
        }
        const float x = body.transform().position().x;
        if (c.stops) {
            EXPECT_NEAR(x, 2.0f, 0.05f) << "the capsule's edge rests on the wall's face";
        } else {
            EXPECT_NEAR(x, 8.0f, 0.01f);
        }
    }
}

// With a mass of 2 kg, an impulse of 4 gives 4 / 2 = 2 m/s, a velocity change of 1 gives 1 m/s
// whatever the mass, and a force of 100 gives 100 / 2 * 0.02 = 1 m/s.
TEST(Bodies, ForcesChangeVelocityByTheirMode) {
    struct Case {
        ForceMode mode;
        Vector3 amount;
        float speed;  // after one step, for a 2 kg body
    };
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, 2},
        {ForceMode::VelocityChange, {1, 0, 0}, 1},
        {ForceMode::Force, {100, 0, 0}, 1},  // 100 N / 2 kg over 0.02 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Harness h;
        Rigidbody& body = Character(h, {0, 1.5f, 0});
        body.mass = 2;
        h.Step();
        body.AddForce(c.amount, c.mode);
        h.Step();
        EXPECT_NEAR(body.velocity().x, c.speed, 1e-4f);
        // The new speed already moves the body in the step that applies it: at 2 m/s the body is
        // 0.04 m along after one step.
        EXPECT_NEAR(body.transform().position().x, c.speed * Harness::kStep, 1e-5f);
        h.Step();
        EXPECT_NEAR(body.velocity().x, c.speed, 1e-4f) << "a force lasts one step; nothing slows the body";
        EXPECT_EQ(body.transform().position().y, 1.5f) << "the plane leaves height alone";
    }
}

// Time of impact is only worked out in steps where a body moves more than its half-width (or a force
// may make it), so a body that fast must still meet a wall thinner than its step. The wall's faces
// are at x = 2.9 and 3.1; each case's steps of 1.2 m start clear of it and end with the body's centre
// past its middle.
TEST(Bodies, BodiesFasterThanTheirWidthStillMeetThinWalls) {
    struct Case {
        const char* name;
        float start;
        void (*push)(Rigidbody& body, int step);
    };
    const Case cases[] = {
        {"velocity set each step", 0.9f,
         [](Rigidbody& b, int) {
             b.SetVelocity({60, 0, 0});
         }},
        {"one impulse", 0.9f,
         [](Rigidbody& b, int step) {
             if (step == 0) b.AddForce({60, 0, 0}, ForceMode::Impulse);
         }},
        {"a force from standing", 2.1f,
         [](Rigidbody& b, int step) {
             if (step == 0) b.AddForce({3000, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.Block("Wall", {3, 0, 0}, {0.2f, 3, 10});
        Rigidbody& body = Character(h, {c.start, 0, 0});
        h.Step();
        for (int step = 0; step < 10; ++step) {
            c.push(body, step);
            h.Step();
        }
        EXPECT_LT(body.transform().position().x, 2.6f) << "the body stays on its side of the wall";
    }
}

TEST(Bodies, MovePositionArrivesInOneStepButWallsStillStopIt) {
    Harness h;
    h.Block("Wall", {3, 0, 0}, {1, 3, 10});
    Rigidbody& body = Character(h, {0, 0, 0});
    h.Step();
    body.MovePosition({1, 0, 0.5f});
    h.Step();
    EXPECT_NEAR(body.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(body.transform().position().z, 0.5f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 0, 1e-6f) << "the body's own velocity is left as it was";
    // The target lies beyond the wall, so a plain teleport would end at x = 5. The bound below is
    // the resting place of 2.0 plus a small tolerance.
    body.MovePosition({5, 0, 0.5f});  // through the wall
    h.Step(3);
    EXPECT_LT(body.transform().position().x, 2.05f);
}

// A round body's turn is not passed to Box2D; every body whose turn moves a shape must still turn.
TEST(Bodies, TurningABodyTurnsEveryShapeItsTurnMoves) {
    struct Case {
        const char* name;
        void (*build)(GameObject& body);
        Vector3 before, after;  // a point inside the shape before and after a quarter turn
    };
    const Case cases[] = {
        {"plank",
         [](GameObject& o) {
             o.AddComponent<engine::BoxCollider>().size = {0.2f, 1, 4};
         },
         {0, 0, 1.5f},
         {1.5f, 0, 0}},
        {"capsule off the centre",
         [](GameObject& o) {
             o.AddComponent<engine::CapsuleCollider>().center = {0, 1, 1.5f};
         },
         {0, 0, 1.5f},
         {1.5f, 0, 0}},
        {"trigger carried by a round body",
         [](GameObject& o) {
             o.AddComponent<engine::CapsuleCollider>().center = {0, 1, 0};
             auto zone = std::make_unique<GameObject>("Zone");
             zone->transform().localPosition = {0, 0, 1.5f};
             zone->AddComponent<engine::BoxCollider>().isTrigger = true;
             o.AddChild(std::move(zone));
         },
         {0, 0, 1.5f},
         {1.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject& body = h.scene.CreateObject("Body");
        c.build(body);
        body.AddComponent<Rigidbody>();
        h.Step();
        auto covers = [](Vector3 at) { return !engine::Physics().OverlapCircle(at, 0.05f).empty(); };
        EXPECT_TRUE(covers(c.before));
        EXPECT_FALSE(covers(c.after));
        body.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        h.Step();
        EXPECT_FALSE(covers(c.before));
        EXPECT_TRUE(covers(c.after));
    }
}

TEST(Bodies, SceneFieldsReachTheComponents) {
    Harness h;
    const auto& types = h.rt.Types();
    engine::LoadContext ctx(h.rt.Content(), "test.json");
    // The ASSERTs return from this lambda only, so after an unknown type or field the test goes on
    // and the later checks on that component may fail as well.
    auto read = [&](engine::Component& c, const char* type, const nlohmann::json& fields) {
        const engine::TypeInfo* info = types.Find(type);
        ASSERT_NE(info, nullptr) << type;
        for (const auto& [name, value] : fields.items()) {
            const engine::FieldInfo* f = info->FindField(name);
            ASSERT_NE(f, nullptr) << type << "." << name;
            f->read(&c, value, ctx);
        }
    };
    engine::BoxCollider box;
    read(box, "BoxCollider", {{"center", {0, 1, 0}}, {"size", {2, 3, 4}}, {"isTrigger", true}});
    EXPECT_EQ(box.size, (Vector3{2, 3, 4}));
    EXPECT_EQ(box.center, (Vector3{0, 1, 0}));
    EXPECT_TRUE(box.isTrigger);
    engine::CapsuleCollider capsule;
    read(capsule, "CapsuleCollider", {{"radius", 0.3}, {"height", 1.8}, {"center", {0, 0.9, 0}}});
    EXPECT_FLOAT_EQ(capsule.radius, 0.3f);
    Rigidbody rb;
    // Drag and useGravity have no check of their own afterwards. Listing them still proves that
    // the fields are registered under these names, since FindField must find them.
    read(rb, "Rigidbody", {{"isKinematic", true}, {"mass", 70}, {"drag", 2}, {"useGravity", false}});
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_EQ(rb.mass, 70);
    engine::BoxCollider2D box2d;
    read(box2d, "BoxCollider2D", {{"offset", {1, 2}}, {"size", {30, 40}}, {"isTrigger", true}});
    EXPECT_EQ(box2d.size, (engine::Vector2{30, 40}));
    engine::CircleCollider2D circle;
    read(circle, "CircleCollider2D", {{"radius", 12}});
    EXPECT_EQ(circle.radius, 12);
    engine::Rigidbody2D rb2d;
    read(rb2d, "Rigidbody2D", {{"bodyType", "Kinematic"}, {"gravityScale", 1}});
    EXPECT_EQ(rb2d.bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(h.rt.Content().Errors().empty());
}

}  // namespace
