/*
 * Tests the manager's IsLetterPickup before spending the trigger, so a visit made too early
 * changes nothing.
 */
#include "game/missions/triggers/BossListner.h"

#include "engine/core/Runtime.h"
#include "game/missions/MissionManager.h"
#include "game/missions/triggers/ObjectiveReport.h"

using Quellmar::MissionSystem::MissionManager;

void BossListner::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isPickup) return;
    MissionManager* manager = MissionManager::instance.Get();
    if (!manager || !manager->IsLetterPickup) return;
    // Set before logging, so another entry before the object is gone cannot log twice.
    isPickup = true;
    ObjectiveReport::LogEventOf(ObjectiveTypes::GIVE_LETTER_BOSS);
    ObjectiveReport::CheckMissions();
    engine::Destroy(&gameObject());
}
