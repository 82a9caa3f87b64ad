// The interact ability: only the nearest interactable in reach in front of the player, with nothing
// solid between, is asked; Interact follows only a ready answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "packages/character/InteractAbility.h"
#include "packages/character/Interactable.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/support/PackageFixture.h"

namespace {

// One list shared by all levers, so that the order of questions and uses across different objects
// can be compared.
std::vector<std::string> g_calls;

// Writes its object's name into the shared list for each question and each use, so a test can tell
// who was asked and whether the question came before the use.
class Lever : public pkg::character::Interactable {
  public:
    bool ready = true;
    bool IsInteractionReady() override {
        g_calls.push_back(gameObject().name() + " ready?");
        return ready;
    }
    void Interact() override { g_calls.push_back(gameObject().name() + " used"); }
};

class InteractTest : public pkgtest::PackageFixture {
  protected:
    // The list outlives a single test, and gtest builds a new fixture for each one, so clearing
    // here keeps calls from leaking into the next.
    InteractTest() { g_calls.clear(); }

    // The box is 2 high with its centre 1 up, so it stands on the ground. Without `solid` the
    // lever has no collider and cannot block the way to another one. The object is activated last,
    // once its parts are in place.
    Lever& Place(const std::string& name, engine::Vector3 at, bool solid = true) {
        engine::GameObject& object = Build(name, at);
        if (solid) {
            auto& box = object.AddComponent<engine::BoxCollider>();
            box.size = {1, 2, 0.2f};
            box.center = {0, 1, 0};
        }
        Lever& lever = object.AddComponent<Lever>();
        object.SetActive(true);
        return lever;
    }

    // The flag is set and never cleared here; the character has to use it up, which the three idle
    // frames in the first test check.
    void Press(pkg::character::PlayerCharacter& player) {
        player.input.interact = true;
        Frames(1);
    }
};

TEST_F(InteractTest, ReadinessIsAskedFirstAndANotReadyTargetIsNotUsed) {
    auto& player = Player({0, 0, 0});
    player.SetFacing({0, 0, 1});
    Lever& door = Place("Door", {0, 0, 1.5f});

    door.ready = false;
    Press(player);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Door ready?"}));

    door.ready = true;
    Press(player);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Door ready?", "Door ready?", "Door used"}));

    Frames(3);
    EXPECT_EQ(g_calls.size(), 3u) << "one press, one interaction";
}

TEST_F(InteractTest, OnlyTheNearestInReachInFrontIsAsked) {
    auto& player = Player({0, 0, 0});
    player.SetFacing({0, 0, 1});
    // Distances from the player are 1 for Behind, about 1.70 for Aside, 2 for Ahead, about 3.04
    // for NotReady and 4 for Far. With Behind ruled out by the facing, Aside is nearest, although
    // Ahead is better aligned. The others must not even be asked.
    Place("Behind", {0, 0, -1});             // nearest, but behind
    Place("Aside", {1.2f, 0, 1.2f}, false);  // 45 degrees off, in reach
    Place("Ahead", {0, 0, 2.0f}, false);     // farther, straight ahead
    Place("Far", {0, 0, 4.0f});              // out of reach
    Lever& notReady = Place("NotReady", {-0.5f, 0, 3.0f}, false);
    notReady.ready = false;

    Press(player);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Aside ready?", "Aside used"}));
}

TEST_F(InteractTest, AWallBetweenHidesTheTargetAndNothingInReachMeansNoQuestion) {
    auto& player = Player({0, 0, 0});
    player.SetFacing({0, 0, 1});
    // The wall fills z from 0.9 to 1.1, between the player and the lever at 2. The lever has no
    // collider, so the wall is the only solid thing on the line.
    Wall("Wall", {0, 0, 1.0f}, {4, 3, 0.2f});
    Place("Lever", {0, 0, 2.0f}, false);

    Press(player);
    EXPECT_TRUE(g_calls.empty());
    auto* ability = player.interactAbility();
    // The press counts as an attempt even though no target was found, and the empty name stands
    // for no target.
    EXPECT_EQ(ability->attempts(), 1);
    EXPECT_EQ(ability->lastTarget(), "");
}

}  // namespace
