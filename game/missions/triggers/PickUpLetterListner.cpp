/*
 * Runs once per letter: it logs the event of the PICKUP_LETTER kind and sets IsLetterPickup before
 * the mission check, so the check already finds both, then destroys the object.
 */
#include "game/missions/triggers/PickUpLetterListner.h"

#include "engine/core/Runtime.h"
#include "game/missions/MissionManager.h"
#include "game/missions/triggers/ObjectiveReport.h"

using Quellmar::MissionSystem::MissionManager;

void PickUpLetterListner::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isPickup) return;
    isPickup = true;
    ObjectiveReport::LogEventOf(ObjectiveTypes::PICKUP_LETTER);
    if (MissionManager* manager = MissionManager::instance.Get()) manager->IsLetterPickup = true;
    ObjectiveReport::CheckMissions();
    engine::Destroy(&gameObject());
}
