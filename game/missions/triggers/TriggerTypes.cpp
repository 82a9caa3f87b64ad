/*
 * Binds the trigger, listener and enemy hook classes of this folder to the string names under
 * which the type registry knows them. A new class needs both its header included here and a line
 * of its own in RegisterTriggerTypes.
 */
#include "game/missions/triggers/TriggerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/triggers/BossListner.h"
#include "game/missions/triggers/ClickListener.h"
#include "game/missions/triggers/ClimbLadderListner.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
#include "game/missions/triggers/EnemyWatchGuard.h"
#include "game/missions/triggers/KillWatchGuardListner.h"
#include "game/missions/triggers/MainGateListner.h"
#include "game/missions/triggers/MissionCompleteTrigger.h"
#include "game/missions/triggers/MissionWayBlocker.h"
#include "game/missions/triggers/PBDoorTrigger.h"
#include "game/missions/triggers/PickUpClothesListner.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/missions/triggers/PickUpLetterListner.h"
#include "game/missions/triggers/ScoreListener.h"
#include "game/missions/triggers/WeaponPickUpQuest.h"

// Each string repeats its class name letter for letter, the spelling "Listner" included. Level
// files place components by type, so a string changed here alone would no longer match the levels
// that use the old one.
void RegisterTriggerTypes(engine::TypeRegistry& registry) {
    registry.Component<PickUpKeyListner>("PickUpKeyListner");
    registry.Component<PickUpLetterListner>("PickUpLetterListner");
    registry.Component<PickUpClothesListner>("PickUpClothesListner");
    registry.Component<BossListner>("BossListner");
    registry.Component<ClimbLadderListner>("ClimbLadderListner");
    registry.Component<MainGateListner>("MainGateListner");
    // Without this line, level files that place the empty marker would name an unregistered type.
    registry.Component<KillWatchGuardListner>("KillWatchGuardListner");
    registry.Component<MissionCompleteTrigger>("MissionCompleteTrigger");
    registry.Component<MissionWayBlocker>("MissionWayBlocker");
    registry.Component<PBDoorTrigger>("PBDoorTrigger");
    registry.Component<ScoreListener>("ScoreListener");
    registry.Component<ClickListener>("ClickListener");
    registry.Component<EnemyWatchGuard>("EnemyWatchGuard");
    registry.Component<WeaponPickUpQuest>("WeaponPickUpQuest");
    registry.Component<EnemyDeathEvents>("EnemyDeathEvents");
}
