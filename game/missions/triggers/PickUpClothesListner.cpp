/*
 * Handles the single pickup of the clothes: isPickup blocks a repeat, then come the event, the
 * manager's flag, the mission check and the object's removal.
 */
#include "game/missions/triggers/PickUpClothesListner.h"

#include "engine/core/Runtime.h"
#include "game/missions/MissionManager.h"
#include "game/missions/triggers/ObjectiveReport.h"

using Quellmar::MissionSystem::MissionManager;

void PickUpClothesListner::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isPickup) return;
    isPickup = true;
    ObjectiveReport::LogEventOf(&MissionManager::objectiveWearClothes, "objectiveWearClothes");
    if (MissionManager* manager = MissionManager::instance.Get()) manager->IsLetterPickup = true;
    // Comes after the event and the flag, so both are in place.
    ObjectiveReport::CheckMissions();
    engine::Destroy(&gameObject());
}
