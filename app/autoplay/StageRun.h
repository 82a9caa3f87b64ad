#pragma once
// Plays one stage with the pilot: from the moment the level scene is asked for until the menu scene
// replaces it, ticking the pilot before every frame. The stage is cleared when the menu scene arrives
// with both run flags of DataManager set (the stage-clear sequence sets them just before loading it).
#include <functional>
#include <string>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/autoplay/LevelPilot.h"

namespace app::autoplay {

struct StageOutcome {
    bool cleared = false;
    // DataManager's run flags as the menu scene arrived.
    bool isMissionComplete = false;
    bool isGameOverState = false;
    // Why the stage was not cleared; empty when it was.
    std::string failure;
    // Game time the stage ran, and the player's deaths.
    double seconds = 0;
    int deaths = 0;
};

// The scene names the stage runs between.
inline constexpr const char* kLevelScene = "Level";
inline constexpr const char* kMenuScene = "MainMenu";

// Runs frames until the stage ends: cleared, given up by the pilot, stopped by the driver, or the level
// scene (or its mission manager) not arriving within `loadTimeout` seconds of real time.
// `afterFrame`, when given, runs after every frame (a transcript watching the screens).
StageOutcome PlayStage(GameHost& host, FrameDriver& driver, LevelPilot& pilot,
                       const std::function<void()>& afterFrame = {}, double loadTimeout = 30);

}  // namespace app::autoplay
