// The pilot on a small level made for it: it takes the cell key, opens the cell door through the
// interact ability, shoots the hall guard when the mission asks for it, walks round the pillar by the
// navigation graph and leaves by the exit, and the menu scene arrives with the stage cleared.
#include <gtest/gtest.h>

#include "e2e/support/Playthrough.h"

namespace {

using e2etest::PlayMission;

TEST(FixturePlaythrough, KeyDoorAndExit) {
    const auto run = PlayMission(e2etest::FixtureContent(), 0);
    ASSERT_TRUE(run.outcome.cleared) << run.outcome.failure << "\n" << run.Transcript();
    EXPECT_TRUE(run.outcome.isMissionComplete);
    EXPECT_TRUE(run.outcome.isGameOverState);
    for (const char* step : {"pressed \"UGUI Root/Objective_Panel/Close\"", "objective completed: PICKUP_KEY",
                             "objective completed: OPEN_GATE"})
        EXPECT_TRUE(run.Noted(step)) << step << "\n" << run.Transcript();
    EXPECT_FALSE(run.Noted("KILL_WATCH_GUARD")) << "the guard stands only in mission 1";
    EXPECT_TRUE(run.errors.empty()) << run.Transcript();
}

TEST(FixturePlaythrough, GuardMustFallBeforeTheExitOpens) {
    const auto run = PlayMission(e2etest::FixtureContent(), 1);
    ASSERT_TRUE(run.outcome.cleared) << run.outcome.failure << "\n" << run.Transcript();
    EXPECT_TRUE(run.Noted("objective completed: KILL_WATCH_GUARD")) << run.Transcript();
    EXPECT_TRUE(run.errors.empty()) << run.Transcript();
}

}  // namespace
