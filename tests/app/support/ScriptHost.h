#pragma once
// A booted host and a script runner over it, as `cellblock headless --script` has them: for tests that
// run a few script commands and look at the game between them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/HeadlessScript.h"
#include "app/ScriptRunner.h"

namespace app::test {

class ScriptHost {
  public:
    // Scripts run under `scriptName`, which their failure messages start with.
    explicit ScriptHost(std::string scriptName = "t.txt") : scriptName_(std::move(scriptName)) {}

    // Runs `text` at 60 frames a second, at most `maxFrames` frames when given: nothing when every
    // command passed, else the runner's failure message. The script must parse.
    std::optional<std::string> Run(const std::string& text, std::optional<std::int64_t> maxFrames = {}) {
        std::vector<std::string> errors;
        const app::script::Script script = app::script::ParseScript(text, scriptName_, errors);
        EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
        driver.emplace(host, 1.0 / 60.0, maxFrames);
        return app::ScriptRunner(host, *driver).Run(script);
    }

    app::GameHost host;
    // The driver of the last Run.
    std::optional<app::FrameDriver> driver;

  private:
    std::string scriptName_;
};

}  // namespace app::test
