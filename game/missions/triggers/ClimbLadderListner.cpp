/*
 * Reports the player's arrival at a ladder once, then removes the trigger.
 */
#include "game/missions/triggers/ClimbLadderListner.h"

#include "engine/core/Runtime.h"
#include "game/missions/MissionManager.h"
#include "game/missions/triggers/ObjectiveReport.h"

using Quellmar::MissionSystem::MissionManager;

void ClimbLadderListner::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isTrigger) return;
    // Set before reporting, so another entry before the object is gone logs nothing.
    isTrigger = true;
    ObjectiveReport::LogEventOf(&MissionManager::objectiveClimbLadder, "objectiveClimbLadder");
    ObjectiveReport::CheckMissions();
    engine::Destroy(&gameObject());
}
