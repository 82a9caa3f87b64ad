// Each objective kind names what in the level serves it (the table below follows the game's own event
// table: which trigger, door or death logs the event the objective counts). A target is "ready" when
// the player can have it now; one that is not (a door whose key is missing, the boss before the
// letter) gives way to the next open objective, and when none is ready the first one's prerequisite
// is fetched instead. Nearest means nearest in a straight line: the graph walk sorts out the way.
#include "app/autoplay/GoalChooser.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/ObjectiveTypes.h"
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
#include "game/world/DoorKeyController.h"
#include "game/world/DoorOpenInteractable.h"
#include "game/world/Spawner.h"
#include "packages/character/Inventory.h"
#include "packages/character/ItemPickup.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Sight.h"
#include "packages/enemy_ai/EnemyHealth.h"

namespace app::autoplay {

namespace {

using Quellmar::MissionSystem::Mission;
using Quellmar::MissionSystem::MissionManager;
using Action = PilotGoal::Action;
using O = ObjectiveTypes;

bool Usable(const engine::Component& c) {
    return c.isActiveAndEnabled() && !c.gameObject().IsDestroyed();
}

// The nearest live component of type T that `accept` takes.
template <class T, class Accept>
T* Nearest(engine::Vector3 from, Accept accept) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (T* candidate : engine::Scenes().FindObjectsOfType<T>()) {
        if (!Usable(*candidate) || !accept(*candidate)) continue;
        const float d = pkg::character::PlanarDistance(from, candidate->transform().position());
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

template <class T>
T* Nearest(engine::Vector3 from) {
    return Nearest<T>(from, [](const T&) { return true; });
}

PilotGoal Goal(Action action, const engine::Component& target, std::string why) {
    PilotGoal goal;
    goal.action = action;
    goal.object = &target.gameObject();
    goal.position = target.transform().position();
    goal.why = fmt::format("{} ({})", why, target.gameObject().Path());
    return goal;
}

std::optional<O> KindOf(const Mission& mission) {
    if (mission.missionObjective) return mission.missionObjective->objectiveTypes;
    for (const auto& [name, value] : engine::EnumTraits<O>::entries)
        if (name == mission.KindName()) return value;
    return std::nullopt;
}

bool HoldsKey(const std::string& key) {
    const DoorKeyController* doors = DoorKeyController::instance.Get();
    return doors && doors->isKeyAvaible(key);
}

bool HasLoadedGun(const pkg::character::PlayerCharacter& player) {
    const pkg::character::Inventory* inventory = player.inventory();
    return inventory && inventory->equippedWeapon() >= 0 && inventory->Ammo(inventory->equippedWeapon()) > 0;
}

bool Alive(const pkg::enemy_ai::EnemyHealth& enemy) {
    return !enemy.IsDead() && !pkg::character::AnyDead(enemy.gameObject());
}

// Whether the death of this enemy counts for a kill objective of `kind`.
bool CountsFor(const pkg::enemy_ai::EnemyHealth& enemy, O kind) {
    const auto* events = enemy.GetComponent<EnemyDeathEvents>();
    const auto* guard = enemy.GetComponent<EnemyWatchGuard>();
    switch (kind) {
        case O::KILL_WATCH_GUARD:
        case O::KILL_3_WATCH_GUARD:
        case O::KILL_5_WATCH_GUARD:
            return events || guard;
        case O::KILL_PRISONER_BOSS:
            return events && events->isPrisonerBoss;
        case O::KILL_PILOT:
            return events && events->isPilot;
        case O::KILL_3_SHOTGUN:
            return (events && events->isShotGunEnemy) || (guard && guard->isShotGun);
        case O::KILL_3_MACHINEGUN:
            return (events && !events->isShotGunEnemy) || (guard && !guard->isShotGun);
        default:
            return false;
    }
}

// Whether an armed spawner brings enemies that count for `kind` (0 machine gunners, 1 shotgunners,
// 2 both; no spawner brings the boss or the pilot).
bool SpawnsFor(const Spawner& spawner, O kind) {
    switch (kind) {
        case O::KILL_WATCH_GUARD:
        case O::KILL_3_WATCH_GUARD:
        case O::KILL_5_WATCH_GUARD:
            return true;
        case O::KILL_3_SHOTGUN:
            return spawner.spawntype != 0;
        case O::KILL_3_MACHINEGUN:
            return spawner.spawntype != 1;
        default:
            return false;
    }
}

bool IsKill(O kind) {
    switch (kind) {
        case O::KILL_WATCH_GUARD:
        case O::KILL_3_WATCH_GUARD:
        case O::KILL_5_WATCH_GUARD:
        case O::KILL_PRISONER_BOSS:
        case O::KILL_PILOT:
        case O::KILL_3_SHOTGUN:
        case O::KILL_3_MACHINEGUN:
            return true;
        default:
            return false;
    }
}

// A gun or rounds for one, lying in the level.
bool OffersGun(const pkg::character::ItemPickup& pickup, const pkg::character::PlayerCharacter& player) {
    if (pickup.IsUsedUp() || !pickup.pickUpOnEnter) return false;
    const pkg::character::Inventory* inventory = player.inventory();
    if (!inventory) return false;
    return std::any_of(pickup.items.begin(), pickup.items.end(), [&](const pkg::character::ItemEntry& entry) {
        return inventory->Catalogue().FindByName(entry.item) ||
               inventory->Catalogue().FindByAmmoItem(entry.item);
    });
}

PilotGoal KeyGoal(const std::string& key, engine::Vector3 from, const std::string& why) {
    if (auto* pickup =
            Nearest<PickUpKeyListner>(from, [&](const PickUpKeyListner& k) { return k.keyName == key; }))
        return Goal(Action::Reach, *pickup, why + ": first the key '" + key + "'");
    return {};
}

}  // namespace

bool GoalChooser::CanOpen(const DoorOpenInteractable& door) {
    if (door.isPermentLock) return false;
    return door.isNOKeyNeed || door.isKeyAvailable || HoldsKey(door.keyName);
}

std::vector<const Mission*> GoalChooser::OpenObjectives(const MissionManager& manager, bool waiting) {
    std::vector<const Mission*> open;
    for (const auto& mission : manager.GetMissions()) {
        if (mission && (mission->active || waiting) && !mission->dying && !mission->succeeded)
            open.push_back(mission.get());
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const Mission* a, const Mission* b) { return a->missionIndex < b->missionIndex; });
    return open;
}

std::string GoalChooser::Describe(const Mission& mission) {
    return fmt::format("{} {}/{} '{}'", mission.KindName(), mission.count, mission.minEvents,
                       mission.descriptionVerb);
}

PilotGoal GoalChooser::Choose(const MissionManager& manager, const pkg::character::PlayerCharacter& player,
                              const std::vector<engine::Vector3>& unexplored) const {
    const auto explore = [&](const std::string& why) {
        PilotGoal goal;
        if (unexplored.empty()) {
            goal.why = why + "; nothing left to explore";
            return goal;
        }
        goal.action = Action::Explore;
        goal.position = unexplored.front();
        goal.why = why + "; looking round";
        return goal;
    };

    if (manager.totalMissions > 0 && manager.completeMissionCounter == manager.totalMissions - 1) {
        PilotGoal exit = ForExit(player);
        return exit.action == Action::Wait ? explore("the exit") : exit;
    }
    const auto open = OpenObjectives(manager, hurried);
    if (open.empty()) {
        PilotGoal wait;
        wait.why = "waiting for the objectives to start";
        return wait;
    }
    std::optional<PilotGoal> fallback;
    for (const Mission* mission : open) {
        if (KindOf(*mission) == O::ESCAPE_TUNEL) continue;  // only the exit stands for it
        bool ready = false;
        PilotGoal goal = ForObjective(*mission, manager, player, ready);
        if (ready) return goal;
        if (!fallback && goal.action != Action::Wait) fallback = goal;
    }
    if (fallback) return *fallback;
    // Only escapes are left, yet the count does not open the exit (an objective failed on its clock):
    // the exit is still where a player would try.
    const std::string what = Describe(*open.front());
    PilotGoal exit = ForExit(player);
    if (std::all_of(open.begin(), open.end(),
                    [](const Mission* m) { return KindOf(*m) == O::ESCAPE_TUNEL; }) &&
        exit.action != Action::Wait)
        return exit;
    return explore(what + ": nothing in sight serves it");
}

PilotGoal GoalChooser::ForObjective(const Mission& mission, const MissionManager& manager,
                                    const pkg::character::PlayerCharacter& player, bool& ready) const {
    const engine::Vector3 at = player.transform().position();
    const std::string what = Describe(mission);
    ready = true;
    const std::optional<O> kind = KindOf(mission);
    if (!kind) {
        ready = false;
        return {};
    }
    const auto reach = [&](const engine::Component* target) {
        if (!target) {
            ready = false;
            return PilotGoal{};
        }
        return Goal(Action::Reach, *target, what);
    };

    if (IsKill(*kind)) {
        if (!HasLoadedGun(player)) {
            ready = false;
            auto* gun = Nearest<pkg::character::ItemPickup>(
                at, [&](const pkg::character::ItemPickup& p) { return OffersGun(p, player); });
            return gun ? Goal(Action::Reach, *gun, what + ": first a gun") : PilotGoal{};
        }
        if (auto* enemy = Nearest<pkg::enemy_ai::EnemyHealth>(
                at, [&](const pkg::enemy_ai::EnemyHealth& e) { return Alive(e) && CountsFor(e, *kind); }))
            return Goal(Action::Kill, *enemy, what);
        if (auto* spawner = Nearest<Spawner>(at, [&](const Spawner& s) { return SpawnsFor(s, *kind); }))
            return Goal(Action::Reach, *spawner, what + ": waking the enemies up");
        ready = false;
        return {};
    }

    switch (*kind) {
        case O::PICKUP_KEY:
        case O::PICKUP_HALLWAY_KEY: {
            auto* key = Nearest<PickUpKeyListner>(
                at, [&](const PickUpKeyListner& k) { return k.eventType == mission.eventType; });
            if (key) return reach(key);
            // Some keys are carried by an enemy and drop at its death.
            if (HasLoadedGun(player)) {
                if (auto* carrier =
                        Nearest<pkg::enemy_ai::EnemyHealth>(at, [](const pkg::enemy_ai::EnemyHealth& e) {
                            const auto* events = e.GetComponent<EnemyDeathEvents>();
                            return Alive(e) && events && events->spawnItemOnDeath && !events->isSpawnKey;
                        }))
                    return Goal(Action::Kill, *carrier, what + ": an enemy carries something");
            }
            ready = false;
            return {};
        }
        case O::OPEN_GATE:
        case O::OPEN_HALLWAY_GATE: {
            auto* door = Nearest<DoorOpenInteractable>(at, [&](const DoorOpenInteractable& d) {
                return d.DoorEvent == mission.eventType && !d.isPermentLock;
            });
            // Before its objective starts, a door already opened is done as far as the player can
            // tell; using it again would shut it.
            if (!door || (door->isopen && !mission.active)) {
                ready = false;
                return {};
            }
            if (CanOpen(*door)) return Goal(Action::Use, *door, what);
            ready = false;
            return KeyGoal(door->keyName, at, what);
        }
        case O::PICKUP_WEAPON:
            return reach(Nearest<WeaponPickUpQuest>(
                at, [](const WeaponPickUpQuest& p) { return !p.IsUsedUp() && p.pickUpOnEnter; }));
        case O::PICKUP_LETTER:
            return reach(Nearest<PickUpLetterListner>(at));
        case O::WEAR_CLOTHES:
            return reach(Nearest<PickUpClothesListner>(at));
        case O::GIVE_LETTER_BOSS: {
            if (manager.IsLetterPickup) return reach(Nearest<BossListner>(at));
            ready = false;
            if (auto* letter = Nearest<PickUpLetterListner>(at))
                return Goal(Action::Reach, *letter, what + ": first the letter");
            if (auto* clothes = Nearest<PickUpClothesListner>(at))
                return Goal(Action::Reach, *clothes, what + ": first the clothes");
            return {};
        }
        case O::CLIMB_LADDER:
            return reach(Nearest<ClimbLadderListner>(at));
        case O::ESCAPE_MAIN_DOOR:
            return reach(Nearest<MainGateListner>(at));
        default:
            ready = false;
            return {};
    }
}

PilotGoal GoalChooser::ForExit(const pkg::character::PlayerCharacter& player) const {
    const engine::Vector3 at = player.transform().position();
    if (auto* exit =
            Nearest<MissionCompleteTrigger>(at, [](const MissionCompleteTrigger& t) { return !t.isSewer; }))
        return Goal(Action::Reach, *exit, "the exit");
    auto* sewer = Nearest<MissionCompleteTrigger>(at);
    if (!sewer) return {};
    // An opened sewer shows its ladder: the way down is there.
    if (engine::GameObject* ladder = sewer->SewerLadder.Get(); ladder && ladder->activeInHierarchy()) {
        PilotGoal goal;
        goal.action = Action::Reach;
        goal.object = ladder;
        goal.position = ladder->transform().position();
        goal.why = "the exit: down the sewer ladder (" + ladder->Path() + ")";
        return goal;
    }
    if (!sewer->keyName.empty() && !HoldsKey(sewer->keyName)) {
        PilotGoal key = KeyGoal(sewer->keyName, at, "the sewer exit");
        if (key.action != Action::Wait) return key;
    }
    return Goal(Action::Reach, *sewer, "the sewer exit");
}

}  // namespace app::autoplay
