// The guidance arrow follows the stage as it changes without the objectives changing: an enemy that
// appears later is led to as soon as it shows.
#include <gtest/gtest.h>

#include "game/hud/GuidanceArrow.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
#include "game/support/StageFixture.h"
#include "packages/character/NavigationGraph.h"
#include "packages/enemy_ai/EnemyHealth.h"

namespace {

using Kind = ObjectiveTypes;

class GuidanceArrowTest : public gametest::StageFixture {
  protected:
    // Builds the stage in order: the objective is created, the graph and the arrow are filled in
    // while their objects are still to be activated, and only then does time run.
    GuidanceArrowTest() {
        AddKinds({Kind::KILL_WATCH_GUARD});
        Frames(1);
        manager->CreateStartupMissions(1, true);
        engine::GameObject& graph = Place("NavGraph", {});
        // Links refer to nodes by name, so these strings must match the children added below.
        graph.AddComponent<pkg::character::NavigationGraph>().links = {{"West", "East"}};
        for (const auto& [name, x] : {std::pair{"West", 0.0f}, std::pair{"East", 20.0f}}) {
            auto node = std::make_unique<engine::GameObject>(name);
            node->transform().SetPosition({x, 0, 0});
            graph.AddChild(std::move(node));
        }
        graph.SetActive(true);
        Player({0, 0, 0});
        engine::GameObject& hud = Place("Guide", {});
        arrow = &hud.AddComponent<GuidanceArrow>();
        arrow->pointer = &Place("Pointer", {});
        hud.SetActive(true);
        // 3.1 s goes just past the wait before objectives start running.
        Seconds(3.1);  // the objective starts
    }
    GuidanceArrow* arrow = nullptr;
};

TEST_F(GuidanceArrowTest, LeadsToAnEnemyThatAppearsAfterTheObjectiveStarted) {
    // Without this check, a target found later could have been there before the guard.
    ASSERT_EQ(arrow->Target(), nullptr) << "no guard in the level yet";

    engine::GameObject& guard = Place("Guard", {12, 0, 0});
    guard.AddComponent<pkg::enemy_ai::EnemyHealth>();
    guard.AddComponent<EnemyDeathEvents>();
    guard.SetActive(true);
    // No event is reported in between, so the new target can only come from the change in the
    // stage.
    Frames(2);
    ASSERT_NE(arrow->Target(), nullptr) << "the spawned guard is what the objective asks for";
    EXPECT_EQ(arrow->Target()->object.Get(), &guard);
}

}  // namespace
