#pragma once
// Boots the whole game through the host, selects a mission through the real store, loads the level
// scene as the menu's loading screen would, and lets the autoplay pilot play the stage.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/StageRun.h"
#include "engine/core/Runtime.h"

namespace e2etest {

// The small level of tests/e2e/fixtures: a cell with its key and door, a hall with a guard and the exit.
std::filesystem::path FixtureContent();

struct Playthrough {
    app::autoplay::StageOutcome outcome;
    // The pilot's notes, in order.
    std::vector<std::string> notes;
    // Error lines logged during the run.
    std::vector<std::string> errors;

    bool Noted(const std::string& text) const;
    // The notes and errors as one block, for failure messages.
    std::string Transcript() const;
};

// Plays `mission` on the content at `contentDir` with a fixed seed; a stage of more than
// `stageSeconds` of game time is given up. `everyFrame` runs after each frame of the stage (a test
// doing to the level what the game could, such as an enemy's fatal shot).
Playthrough PlayMission(const std::filesystem::path& contentDir, int mission, std::uint64_t seed = 1,
                        double stageSeconds = 600,
                        const std::function<void(engine::Runtime&)>& everyFrame = {});

}  // namespace e2etest
