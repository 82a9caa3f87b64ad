#include <gtest/gtest.h>

#include <memory>

#include "support/PhysicsHarness.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using physics_test::Harness;
using physics_test::Log;

TEST(Triggers2D, SensorsOnATurningWheelMeetAPointerOnce) {
    Harness h;
    // The wheel turns a long segment (radial, 60 by 20) that starts pointing up; the pointer sits at
    // (130, 0), which only the segment's far end reaches once it points right, so both its position
    // and its own angle must follow the wheel.
    GameObject& wheel = h.scene.CreateObject("Wheel");
    auto segmentObject = std::make_unique<GameObject>("Segment");
    segmentObject->SetTag("Prize");
    segmentObject->transform().localPosition = {0, 100, 0};
    auto& segment = segmentObject->AddComponent<engine::BoxCollider2D>();
    segment.size = {20, 60};
    segment.isTrigger = true;
    segmentObject->AddComponent<physics_test::TriggerRecorder>().log = &h.log;
    wheel.AddChild(std::move(segmentObject));

    GameObject& pointer = h.Object("Pointer", "Pointer", {130, 0, 0});
    auto& tip = pointer.AddComponent<engine::CircleCollider2D>();
    tip.radius = 5;
    tip.isTrigger = true;
    pointer.AddComponent<engine::Rigidbody2D>();  // dynamic with no gravity, so it pairs with static sensors

    h.Step();
    EXPECT_TRUE(h.Take().empty());
    Log turns;
    for (int degrees = 10; degrees <= 180; degrees += 10) {
        wheel.transform().localRotation = Quaternion::Euler(0, 0, -static_cast<float>(degrees));  // clockwise
        h.Step();
        for (const auto& line : h.Take()) turns.push_back(std::to_string(degrees) + ": " + line);
    }
    EXPECT_EQ(turns, (Log{"90: Segment enter2D Pointer", "90: Pointer enter2D Prize",
                          "100: Segment exit2D Pointer", "100: Pointer exit2D Prize"}));
    EXPECT_EQ(pointer.transform().position(), (Vector3{130, 0, 0})) << "no gravity moved the pointer";
}

}  // namespace
