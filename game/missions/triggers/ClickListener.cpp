/*
 * Turns mouse presses into named mission events.
 */
#include "game/missions/triggers/ClickListener.h"

#include "engine/core/Runtime.h"
#include "game/missions/triggers/ObjectiveReport.h"

void ClickListener::Update() {
    const engine::Input& input = engine::GetInput();
    if (input.GetMouseButtonDown(0)) {
        ObjectiveReport::LogEvent("leftClick");
        ObjectiveReport::CheckMissions();
    }
    // A separate test, not an else, so pressing both buttons in one frame logs both events.
    if (input.GetMouseButtonDown(1)) {
        ObjectiveReport::LogEvent("rightClick");
        ObjectiveReport::CheckMissions();
    }
}
