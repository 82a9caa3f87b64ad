/*
 * Drives a stage in two loops: the first steps frames until the level scene is loaded, the second
 * ticks the pilot before each step until that scene is gone, the pilot fails or the driver stops.
 * Both limits are measured on the runtime's unscaled time. Every exit from the second loop passes
 * the tail that copies the pilot's time and deaths, while a failure in the first loop returns
 * early and leaves both at zero.
 */
#include "app/autoplay/StageRun.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/shell/DataManager.h"

namespace app::autoplay {

namespace {

bool Loaded(engine::Runtime& runtime, const char* name) {
    engine::Scene* scene = runtime.Scenes().GetSceneByName(name);
    return scene && scene->isLoaded();
}

}  // namespace

StageOutcome PlayStage(GameHost& host, FrameDriver& driver, LevelPilot& pilot,
                       const std::function<void()>& afterFrame, double loadTimeout) {
    engine::Runtime& runtime = host.runtime();
    StageOutcome outcome;
    const double asked = runtime.Time().unscaledTime;
    while (!Loaded(runtime, kLevelScene)) {
        if (runtime.Time().unscaledTime - asked > loadTimeout) {
            outcome.failure = fmt::format("the level scene did not load within {:.0f} s", loadTimeout);
            return outcome;
        }
        if (!driver.Step()) {
            outcome.failure = driver.StopMessage();
            return outcome;
        }
        if (afterFrame) afterFrame();
    }
    const double loaded = runtime.Time().unscaledTime;
    for (;;) {
        pilot.Tick();
        // The limit counts from the moment the level loaded, so once it has passed, a single tick
        // that leaves the pilot outside a stage ends the run.
        if (!pilot.InStage() && runtime.Time().unscaledTime - loaded > loadTimeout) {
            outcome.failure =
                fmt::format("the level scene has no MissionManager after {:.0f} s: there is no stage to play",
                            loadTimeout);
            break;
        }
        if (pilot.failure()) {
            outcome.failure = *pilot.failure();
            break;
        }
        if (!driver.Step()) {
            outcome.failure = driver.StopMessage() + " during the stage";
            break;
        }
        if (afterFrame) afterFrame();
        // Tested after the step and the callback, so `afterFrame` also sees the frame in which the
        // level went away.
        if (!Loaded(runtime, kLevelScene)) {
            // The menu scene's start-up (next frame) clears isGameOverState: read the flags now.
            const DataManager* data = DataManager::Instance();
            outcome.isMissionComplete = data && data->isMissionComplete;
            outcome.isGameOverState = data && data->isGameOverState;
            outcome.cleared =
                Loaded(runtime, kMenuScene) && outcome.isMissionComplete && outcome.isGameOverState;
            if (!outcome.cleared) {
                outcome.failure = fmt::format(
                    "the stage ended without a clear (isMissionComplete {}, isGameOverState {}, menu scene "
                    "{})",
                    outcome.isMissionComplete, outcome.isGameOverState,
                    Loaded(runtime, kMenuScene) ? "loaded" : "not loaded");
            }
            break;
        }
    }
    outcome.seconds = pilot.StageSeconds();
    outcome.deaths = pilot.deaths();
    return outcome;
}

}  // namespace app::autoplay
