/*
 * Handles the player's first contact with the clothes: the skin changes, the event is logged,
 * IsLetterPickup is set, and then the missions are checked and the object is destroyed.
 */
#include "game/missions/triggers/PickUpClothesListner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/missions/MissionManager.h"
#include "game/missions/triggers/ObjectiveReport.h"
#include "game/world/PlayerSkin.h"

using Quellmar::MissionSystem::MissionManager;

void PickUpClothesListner::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isPickup) return;
    isPickup = true;
    // A player without a PlayerSkin still gets the event and the flag.
    if (auto* skin = other.gameObject().GetComponentInParent<PlayerSkin>()) skin->PutOnDisguise();
    ObjectiveReport::LogEventOf(ObjectiveTypes::WEAR_CLOTHES);
    if (MissionManager* manager = MissionManager::instance.Get()) manager->IsLetterPickup = true;
    ObjectiveReport::CheckMissions();
    engine::Destroy(&gameObject());
}
