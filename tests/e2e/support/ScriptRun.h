#pragma once
// Runs a headless script of tests/e2e in-process on the shipped content, as `cellblock headless` runs
// it, on a fresh data directory whose store can hold a player's progress first.
#include <string>
#include <utility>
#include <vector>

namespace e2etest {

struct ScriptRun {
    int code = -1;
    std::string out;
    std::string err;
    // The trace the run wrote, one JSON object per line.
    std::vector<std::string> trace;

    // The run's output, for failure messages.
    std::string Transcript() const { return out + err; }
};

// `cellblock -q headless --script tests/e2e/SCRIPT --seed 7 --trace ...` after storing each (key, int)
// of `stored`; `extraArgs` go on the command line after those.
ScriptRun RunScript(const std::string& script, const std::vector<std::pair<std::string, int>>& stored = {},
                    const std::vector<std::string>& extraArgs = {});

}  // namespace e2etest
