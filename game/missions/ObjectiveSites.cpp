/*
 * Finds the components under a set of root objects at which an objective can advance.
 * ObjectiveSites picks the component type from the kind's site and, where kinds share a type,
 * narrows it by the logged event or by whose death counts. DeathCounts answers that last question
 * for one enemy, and LiveRoots supplies the roots of the loaded scenes.
 */
#include "game/missions/ObjectiveSites.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/missions/triggers/BossListner.h"
#include "game/missions/triggers/ClimbLadderListner.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
#include "game/missions/triggers/EnemyWatchGuard.h"
#include "game/missions/triggers/MainGateListner.h"
#include "game/missions/triggers/MissionCompleteTrigger.h"
#include "game/missions/triggers/PickUpClothesListner.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/missions/triggers/PickUpLetterListner.h"
#include "game/missions/triggers/WeaponPickUpQuest.h"
#include "game/world/DoorOpenInteractable.h"
#include "packages/enemy_ai/EnemyHealth.h"

namespace {

// Goes through the roots in the order given and appends to out, so results stay grouped by root.
// The pointers are borrowed from the scene's objects and must not be used after those are
// destroyed; roots must hold no null.
template <class T, class Accept>
void Collect(const std::vector<engine::GameObject*>& roots, bool includeInactive, Accept accept,
             std::vector<engine::Component*>& out) {
    for (engine::GameObject* root : roots) {
        for (T* found : root->GetComponentsInChildren<T>(includeInactive))
            if (accept(*found)) out.push_back(found);
    }
}

// For sites where each component of the type counts, whatever event the objective listens to.
template <class T>
void Collect(const std::vector<engine::GameObject*>& roots, bool includeInactive,
             std::vector<engine::Component*>& out) {
    Collect<T>(
        roots, includeInactive, [](const T&) { return true; }, out);
}

}  // namespace

// One matching component is enough, and an enemy with neither counts for no victim, not even
// AnyEnemy. A guard component knows only the gun: with isShotGun false it counts for MachineGunner
// and AnyEnemy, but never for PrisonerBoss or Pilot, whose traits stay false.
bool DeathCounts(const pkg::enemy_ai::EnemyHealth& enemy, Victim victim) {
    const auto* events = enemy.GetComponent<EnemyDeathEvents>();
    const auto* guard = enemy.GetComponent<EnemyWatchGuard>();
    return (events && Counts(victim, {.shotgun = events->isShotGunEnemy,
                                      .prisonerBoss = events->isPrisonerBoss,
                                      .pilot = events->isPilot})) ||
           (guard && Counts(victim, {.shotgun = guard->isShotGun}));
}

std::vector<engine::Component*> ObjectiveSites(const ObjectiveKindInfo& kind, std::string_view eventType,
                                               const std::vector<engine::GameObject*>& roots,
                                               bool includeInactive) {
    std::vector<engine::Component*> sites;
    // There is a case for each site and no default, so a compiler that warns of unhandled
    // enumerators will point here when a site is added.
    switch (kind.site) {
        case ObjectiveSite::EnemyDeath:
            // For KILL_3_SHOTGUN the victim is Shotgunner, so an enemy whose death steps have
            // isShotGunEnemy set is kept.
            Collect<pkg::enemy_ai::EnemyHealth>(
                roots, includeInactive,
                [&](const pkg::enemy_ai::EnemyHealth& e) { return DeathCounts(e, kind.victim); }, sites);
            break;
        case ObjectiveSite::KeyPickup:
            // PICKUP_KEY and PICKUP_HALLWAY_KEY both come here; only the exact event text tells
            // their pickups apart.
            Collect<PickUpKeyListner>(
                roots, includeInactive, [&](const PickUpKeyListner& k) { return k.eventType == eventType; },
                sites);
            break;
        case ObjectiveSite::KeyDoor:
            // Doors are told apart in the same way for OPEN_GATE and OPEN_HALLWAY_GATE, but by
            // DoorEvent.
            Collect<DoorOpenInteractable>(
                roots, includeInactive,
                [&](const DoorOpenInteractable& d) { return d.DoorEvent == eventType; }, sites);
            break;
        case ObjectiveSite::WeaponPickup:
            Collect<WeaponPickUpQuest>(roots, includeInactive, sites);
            break;
        case ObjectiveSite::Letter:
            Collect<PickUpLetterListner>(roots, includeInactive, sites);
            break;
        case ObjectiveSite::Clothes:
            Collect<PickUpClothesListner>(roots, includeInactive, sites);
            break;
        case ObjectiveSite::Boss:
            Collect<BossListner>(roots, includeInactive, sites);
            break;
        case ObjectiveSite::Ladder:
            Collect<ClimbLadderListner>(roots, includeInactive, sites);
            break;
        case ObjectiveSite::MainGate:
            Collect<MainGateListner>(roots, includeInactive, sites);
            break;
        case ObjectiveSite::Exit:
            Collect<MissionCompleteTrigger>(roots, includeInactive, sites);
            break;
    }
    return sites;
}

// A scene can still list a root that is being destroyed, so such roots are dropped; children are
// not tested here.
std::vector<engine::GameObject*> LiveRoots() {
    std::vector<engine::GameObject*> roots;
    for (engine::Scene* scene : engine::Scenes().LoadedScenes()) {
        for (const auto& root : scene->rootObjects())
            if (!root->IsDestroyed()) roots.push_back(root.get());
    }
    return roots;
}
