// The pilot on a small level made for it (tests/e2e/fixtures): a cell with its key and door, and a
// hall with a pillar, a guard in mission 1, low rubble across the short way round the pillar in
// mission 2, and the exit. Each case shows one thing the pilot must manage with the player's input
// alone, and the stage ends with the menu scene and both run flags, as on the real level.
#include <gtest/gtest.h>

#include "e2e/support/Playthrough.h"
#include "engine/core/SceneManager.h"
#include "game/world/DoorKeyController.h"
#include "packages/character/Health.h"
#include "packages/character/PlayerCharacter.h"

namespace {

using e2etest::FixtureContent;
using e2etest::PlayMission;

TEST(FixturePlaythrough, TakesTheKeyOpensTheDoorAndLeaves) {
    const auto run = PlayMission(FixtureContent(), 0);
    ASSERT_TRUE(run.outcome.cleared) << run.outcome.failure << "\n" << run.Transcript();
    EXPECT_TRUE(run.outcome.isMissionComplete);
    EXPECT_TRUE(run.outcome.isGameOverState);
    for (const char* step : {"pressed \"UGUI Root/Objective_Panel/Close\"", "objective completed: PICKUP_KEY",
                             "objective completed: OPEN_GATE", "goal: the exit"})
        EXPECT_TRUE(run.Noted(step)) << step << "\n" << run.Transcript();
    EXPECT_FALSE(run.Noted("KILL_WATCH_GUARD")) << "the guard stands only in mission 1";
    EXPECT_TRUE(run.errors.empty()) << run.Transcript();
}

TEST(FixturePlaythrough, ShootsTheGuardTheMissionAsksFor) {
    const auto run = PlayMission(FixtureContent(), 1);
    ASSERT_TRUE(run.outcome.cleared) << run.outcome.failure << "\n" << run.Transcript();
    EXPECT_TRUE(run.Noted("objective completed: KILL_WATCH_GUARD")) << run.Transcript();
    EXPECT_TRUE(run.errors.empty()) << run.Transcript();
}

TEST(FixturePlaythrough, WalksRoundAnObstacleTheGraphDoesNotKnow) {
    const auto run = PlayMission(FixtureContent(), 2);
    ASSERT_TRUE(run.outcome.cleared) << run.outcome.failure << "\n" << run.Transcript();
    EXPECT_TRUE(run.Noted("stuck between Hall_Door and Hall_South")) << run.Transcript();
}

TEST(FixturePlaythrough, WaitsForTheRespawnAfterDyingAndCarriesOn) {
    bool shot = false;
    const auto run = PlayMission(FixtureContent(), 0, {.everyFrame = [&](engine::Runtime& runtime) {
                                     const DoorKeyController* doors = DoorKeyController::instance.Get();
                                     if (shot || !doors || !doors->isKeyAvaible("CellKey")) return;
                                     auto* player =
                                         runtime.Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
                                     player->health()->Damage(1000, {});
                                     shot = true;
                                 }});
    ASSERT_TRUE(shot);
    ASSERT_TRUE(run.outcome.cleared) << run.outcome.failure << "\n" << run.Transcript();
    EXPECT_EQ(run.outcome.deaths, 1);
    EXPECT_TRUE(run.Noted("the player died; waiting for the respawn")) << run.Transcript();
}

TEST(FixturePlaythrough, GivesUpWithTheOpenObjectivesWhenTheStageCannotBeWon) {
    // Mission 3 asks for a ladder the level does not have.
    const auto run = PlayMission(FixtureContent(), 3, {.stageSeconds = 30});
    EXPECT_FALSE(run.outcome.cleared);
    EXPECT_NE(run.outcome.failure.find("the stage was not cleared within 30 s"), std::string::npos)
        << run.outcome.failure;
    EXPECT_NE(run.outcome.failure.find("0 of 2 objectives done; open: CLIMB_LADDER 0/1 'Climb the ladder'"),
              std::string::npos)
        << run.outcome.failure;
    EXPECT_TRUE(run.Noted("looking round")) << run.Transcript();
}

}  // namespace
