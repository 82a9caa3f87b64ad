/*
 * Latches on the player's first entry, then logs the event, has the missions checked and destroys
 * its own object.
 */
#include "game/missions/triggers/ClimbLadderListner.h"

#include "engine/core/Runtime.h"
#include "game/missions/triggers/ObjectiveReport.h"

void ClimbLadderListner::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isTrigger) return;
    isTrigger = true;
    ObjectiveReport::LogEventOf(ObjectiveTypes::CLIMB_LADDER);
    ObjectiveReport::CheckMissions();
    engine::Destroy(&gameObject());
}
