// Each of the seven missions of the shipped level, played by the pilot through the player's own input
// from the moment the level scene loads: the stage clears and the menu scene arrives with both run
// flags set, as the game-over screen expects them. The pilot plays each twice: once waiting for the
// objectives to start as the bot does, once in a hurry, doing every objective's action in list order
// as early as the level allows (the cell key lies 1.9 m from the spawn point, well inside the 3 s
// before the objectives start).
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "e2e/support/Playthrough.h"

namespace {

struct Case {
    int mission;
    bool hurried;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "mission " << c.mission << (c.hurried ? ", hurried" : "");
}

class MissionPlaythrough : public ::testing::TestWithParam<Case> {};

TEST_P(MissionPlaythrough, PilotClearsTheStage) {
    const auto [mission, hurried] = GetParam();
    const auto run = e2etest::PlayMission(CELLBLOCK_CONTENT_DIR, mission, {.hurried = hurried});
    ASSERT_TRUE(run.outcome.cleared) << "mission " << mission << ": " << run.outcome.failure << "\n"
                                     << run.Transcript();
    EXPECT_TRUE(run.outcome.isMissionComplete);
    EXPECT_TRUE(run.outcome.isGameOverState);
    EXPECT_TRUE(run.Noted("stage started: mission " + std::to_string(mission + 1))) << run.Transcript();
    EXPECT_TRUE(run.errors.empty()) << run.Transcript();
}

std::vector<Case> AllMissions() {
    std::vector<Case> cases;
    for (bool hurried : {false, true})
        for (int mission = 0; mission < 7; ++mission) cases.push_back({mission, hurried});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevel, MissionPlaythrough, ::testing::ValuesIn(AllMissions()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return std::string(p.param.hurried ? "Hurried" : "") + "Mission" +
                                    std::to_string(p.param.mission);
                         });

}  // namespace
