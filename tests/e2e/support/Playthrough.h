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

struct PlayOptions {
    std::uint64_t seed = 1;
    // A stage of more than this much game time is given up.
    double stageSeconds = 600;
    // The pilot acts from the first moment of play, before the objectives start.
    bool hurried = false;
    // Runs after each frame of the stage (a test doing to the level what the game could, such as an
    // enemy's fatal shot).
    std::function<void(engine::Runtime&)> everyFrame = {};
};

// Plays `mission` on the content at `contentDir`.
Playthrough PlayMission(const std::filesystem::path& contentDir, int mission,
                        const PlayOptions& options = {});

}  // namespace e2etest
