// The shipped boot scene loading the main menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/support/ScriptRun.h"

namespace {

// Runs the boot script offline, then searches the recorded trace for a single line holding both
// the log type and the completion message; a run that exits with 0 but never logs it still fails.
TEST(Boot, TheBootSceneSaysWhenTheMenuHasLoaded) {
    const auto run = e2etest::RunScript("boot.script", {}, {"--offline"});
    ASSERT_EQ(run.code, 0) << run.Transcript();
    EXPECT_TRUE(std::any_of(run.trace.begin(), run.trace.end(), [](const std::string& line) {
        return line.find(R"("type":"log")") != std::string::npos &&
               line.find(R"("message":"Loading complete")") != std::string::npos;
    })) << "the boot loader is replaced with its scene before it can say so";
}

}  // namespace
