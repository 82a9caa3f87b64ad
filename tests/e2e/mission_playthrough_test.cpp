// Each of the seven missions of the shipped level, played by the pilot through the player's own input
// from the moment the level scene loads: the stage clears and the menu scene arrives with both run
// flags set, as the game-over screen expects them.
#include <gtest/gtest.h>

#include "e2e/support/Playthrough.h"

namespace {

class MissionPlaythrough : public ::testing::TestWithParam<int> {};

TEST_P(MissionPlaythrough, PilotClearsTheStage) {
    const int mission = GetParam();
    const auto run = e2etest::PlayMission(CELLBLOCK_CONTENT_DIR, mission);
    ASSERT_TRUE(run.outcome.cleared) << "mission " << mission << ": " << run.outcome.failure << "\n"
                                     << run.Transcript();
    EXPECT_TRUE(run.outcome.isMissionComplete);
    EXPECT_TRUE(run.outcome.isGameOverState);
    EXPECT_TRUE(run.Noted("stage started: mission " + std::to_string(mission))) << run.Transcript();
    EXPECT_TRUE(run.errors.empty()) << run.Transcript();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevel, MissionPlaythrough, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Mission" + std::to_string(p.param);
                         });

}  // namespace
