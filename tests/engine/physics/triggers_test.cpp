/*
 * Drives 3D trigger colliders through whole physics steps and compares the enter and exit calls
 * they deliver with exact expected logs. A scene is built from the harness's zones and walkers,
 * stepped, and its log taken; taking empties the log, so a comparison covers just the steps since
 * the one before. Between steps objects are moved by velocity or transform, switched off or
 * destroyed. A log line starts with the receiver's name but ends with the other object's tag, so
 * the two can differ for one object. Two small components act inside the calls themselves: one
 * looks at the Box2D world, the other deactivates whatever entered.
 */
#include <gtest/gtest.h>

#include "engine/physics/BodySpace.h"
#include "support/PhysicsHarness.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using physics_test::Harness;
using physics_test::Log;

// Notes whether Box2D was still inside its step when a trigger call arrived, and where the other
// collider stood at its enter.
class LockProbe : public engine::Component {
  public:
    // Without this, a probe that never received a call would leave locked false and pass
    // unnoticed.
    bool called = false;
    bool locked = false;
    float enteredAtX = 0;
    // The position is read while the call runs, so it shows where the step left the other object.
    void OnTriggerEnter(engine::Collider& other) override {
        enteredAtX = other.transform().position().x;
        Probe();
    }
    void OnTriggerExit(engine::Collider&) override { Probe(); }

  private:
    void Probe() {
        called = true;
        // Once true it stays true, so a single call made inside a step is enough to fail the test.
        locked = locked || engine::Physics().plane().world().IsLocked();
    }
};

TEST(Triggers, EnterAndExitOncePerContactOnBothSidesAfterTheStep) {
    Harness h;
    auto& probe = h.Zone("Zone", "Alarm", {0, 0, 0}).AddComponent<LockProbe>();
    // The zone's face is at x = -1 and the capsule's radius is 0.5, so overlap begins at x = -1.5.
    // Starting at -3.05 with 0.1 m steps gives -1.55 and then -1.45 after 16 steps, so rounding
    // never has to decide an exact touch.
    GameObject& player = h.Walker("Player", "Player", {-3.05f, 0, 0});
    h.Step();
    player.GetComponent<engine::Rigidbody>()->SetVelocity({5, 0, 0});  // 0.1 m a step
    h.Step(100);                                                       // walks straight through to x = 6.95
    EXPECT_EQ(h.Take(),
              (Log{"Zone enter Player", "Player enter Alarm", "Zone exit Player", "Player exit Alarm"}));
    EXPECT_TRUE(probe.called);
    EXPECT_FALSE(probe.locked) << "trigger calls come after the step, never inside it";
    EXPECT_NEAR(probe.enteredAtX, -1.45f, 1e-3f)
        << "reported after the first step that ends overlapping (x > -1.5)";
}

TEST(Triggers, ExitsComeBeforeEntersWithinAStep) {
    Harness h;
    h.Zone("A", "ZoneA", {0, 0, 0});
    h.Zone("B", "ZoneB", {10, 0, 0});
    GameObject& player = h.Walker("Player", "Player", {0, 0, 0});
    h.Step();
    EXPECT_EQ(h.Take(), (Log{"A enter Player", "Player enter ZoneA"}));
    // The zones are 10 m apart and contact ends 1.5 m from a centre, so this one step must both
    // end a pair and begin another.
    player.transform().SetPosition({10, 0, 0});  // teleport from one zone into the other
    h.Step();
    EXPECT_EQ(h.Take(), (Log{"A exit Player", "Player exit ZoneA", "B enter Player", "Player enter ZoneB"}));
}

TEST(Triggers, VerticalExtentsMustOverlapAsWellAsFootprints) {
    struct Case {
        float zoneBase, zoneHeight;
        bool touches;  // the walker spans y 0..2
    };
    // The zones span y 0..2, 1.5..5.5, -1..0.5, 3..5 and 2..3. The last one only touches the top
    // of the walker's head at y = 2, and that does not count as overlap.
    const Case cases[] = {{0, 2, true}, {1.5f, 4, true}, {-1, 1.5f, true}, {3, 2, false}, {2, 1, false}};
    Harness h;
    for (int i = 0; i < std::ssize(cases); ++i) {
        // With 10 m between cases and contact reaching 1.5 m, no walker can meet a neighbour's
        // zone.
        const float x = 10.0f * i;
        h.Zone("Zone" + std::to_string(i), "Zone", {x, cases[i].zoneBase, 0}, {2, cases[i].zoneHeight, 2});
        h.Walker("Walker" + std::to_string(i), "Walker", {x, 0, 0});
    }
    h.Step();
    const Log log = h.Take();
    for (int i = 0; i < std::ssize(cases); ++i) {
        // All walkers share one tag, so the index in the zone's name is what tells the cases
        // apart.
        const bool entered =
            std::find(log.begin(), log.end(), "Zone" + std::to_string(i) + " enter Walker") != log.end();
        EXPECT_EQ(entered, cases[i].touches) << "case " << i;
    }
}

TEST(Triggers, HeightIsCheckedAgainEachStepWhileFootprintsTouch) {
    Harness h;
    h.Zone("Vent", "Vent", {0, 3, 0});  // y 3..5, above the walker's head
    // Walker and vent share x = 0 and z = 0 throughout, so the footprints overlap from the first
    // step and height alone decides. At 2.5 the walker reaches to about 4.5, inside the vent's
    // 3..5; at 6 its feet are above the vent's top.
    GameObject& walker = h.Walker("Walker", "Walker", {0, 0, 0});
    h.Step(2);
    EXPECT_TRUE(h.Take().empty());
    walker.transform().localPosition.y = 2.5f;  // climbs into it
    h.Step();
    EXPECT_EQ(h.Take(), (Log{"Vent enter Walker", "Walker enter Vent"}));
    walker.transform().localPosition.y = 6;  // over it
    h.Step();
    EXPECT_EQ(h.Take(), (Log{"Vent exit Walker", "Walker exit Vent"}));
}

TEST(Triggers, TriggerOnABodyMovedByItsTransformMeetsAStaticSensor) {
    Harness h;
    h.Zone("Sensor", "Sensor", {5, 0, 0});
    GameObject& carrier = h.Zone("Carrier", "Carrier", {0, 0, 0});
    carrier.AddComponent<engine::Rigidbody>();  // dynamic, so Box2D pairs it with the static sensor
    h.Step();
    EXPECT_TRUE(h.Take().empty());
    // Both boxes are 2 wide, so their faces meet at x = 4 when i = 3, and by i = 4 they overlap by
    // 1. The log is taken after the loop, so it must hold one enter for the whole approach.
    for (int i = 1; i <= 5; ++i) {
        carrier.transform().SetPosition({i * 1.0f, 0, 0});
        h.Step();
    }
    EXPECT_EQ(h.Take(), (Log{"Sensor enter Carrier", "Carrier enter Sensor"}));
    EXPECT_EQ(carrier.transform().position().x, 5) << "the body stays where its transform put it";
    carrier.transform().SetPosition({0, 0, 0});
    h.Step();
    EXPECT_EQ(h.Take(), (Log{"Sensor exit Carrier", "Carrier exit Sensor"}));
}

// Turns the object that enters it off from inside its own trigger call.
class Trap : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override { other.gameObject().SetActive(false); }
};

TEST(Triggers, LeavingTheWorldWhileInsideGivesOneExit) {
    enum class Way { Deactivate, DisableCollider, Destroy, DeactivateFromTriggerCall };
    struct Case {
        Way way;
        const char* name;
        Log afterLeaving;  // what the next step (or, for destruction, the frame itself) delivers
    };
    // A deactivated or destroyed player no longer hears its own exit, so only the zone's line
    // remains. Disabling just the collider leaves the player's recorder active, and both sides are
    // told.
    const Case cases[] = {
        {Way::Deactivate, "deactivate", {"Zone exit Player"}},
        {Way::DisableCollider, "disable collider", {"Zone exit Player", "Player exit Zone"}},
        {Way::Destroy, "destroy", {"Zone exit Player"}},
        {Way::DeactivateFromTriggerCall, "deactivate from trigger call", {"Zone exit Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject& zone = h.Zone("Zone", "Zone", {0, 0, 0});
        if (c.way == Way::DeactivateFromTriggerCall) zone.AddComponent<Trap>();
        GameObject& player = h.Walker("Player", "Player", {0, 0, 0});
        h.Step();
        if (c.way == Way::DeactivateFromTriggerCall) {
            // The trap turned the player off before its own components heard of the zone.
            EXPECT_EQ(h.Take(), (Log{"Zone enter Player"}));
        } else {
            EXPECT_EQ(h.Take(), (Log{"Zone enter Player", "Player enter Zone"}));
        }
        switch (c.way) {
            case Way::Deactivate:
                player.SetActive(false);
                break;
            case Way::DisableCollider:
                player.GetComponent<engine::Collider>()->SetEnabled(false);
                break;
            case Way::Destroy:
                h.rt.Destroy(&player);
                break;
            case Way::DeactivateFromTriggerCall:
                // The trap already switched the player off during the step above, so the exit is
                // due without further action.
                break;
        }
        h.Step();
        EXPECT_EQ(h.Take(), c.afterLeaving);
        h.Step(3);
        EXPECT_TRUE(h.Take().empty()) << "one exit only";
    }
}

// By the next step everything stands as it did before, so comparing overlaps alone would show no
// change; the departure itself has to be remembered.
TEST(Triggers, LeavingAndComingBackBetweenStepsExitsAndEntersAgain) {
    const bool byObject[] = {false, true};
    for (bool object : byObject) {
        SCOPED_TRACE(object ? "object deactivated" : "collider disabled");
        Harness h;
        h.Zone("Zone", "Zone", {0, 0, 0});
        GameObject& player = h.Walker("Player", "Player", {0, 0, 0});
        h.Step();
        h.Take();
        if (object) {
            player.SetActive(false);  // takes its body out too
            player.SetActive(true);
        } else {
            player.GetComponent<engine::Collider>()->SetEnabled(false);
            player.GetComponent<engine::Collider>()->SetEnabled(true);
        }
        h.Step();
        // Both sides hear the exit here, unlike after a lasting deactivation, because the player
        // is active again when the calls are delivered.
        EXPECT_EQ(h.Take(),
                  (Log{"Zone exit Player", "Player exit Zone", "Zone enter Player", "Player enter Zone"}));
    }
}

}  // namespace
