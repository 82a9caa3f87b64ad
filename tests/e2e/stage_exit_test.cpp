// The exit of the shipped level reached too early tells the player how many objectives are left.
#include <gtest/gtest.h>

#include "e2e/support/ScriptRun.h"

namespace {

TEST(StageExit, AShutExitSaysHowManyObjectivesAreLeft) {
    const auto run = e2etest::RunScript("exit_shut.script", {{"Level3", 1}});
    EXPECT_EQ(run.code, 0) << run.Transcript();
}

}  // namespace
