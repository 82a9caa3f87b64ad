// Each objective kind's site (the kind table: which trigger, door or death logs the event the objective
// counts) is what in the level serves it. A target is "ready" when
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
#include "game/missions/ObjectiveSites.h"
#include "game/missions/ObjectiveTypes.h"
#include "game/missions/triggers/BossListner.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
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
using Site = ObjectiveSite;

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

// The nearest usable one of the objective's sites that `accept` takes, as T.
template <class T, class Accept>
T* NearestSite(const std::vector<engine::Component*>& sites, engine::Vector3 from, Accept accept) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::Component* site : sites) {
        auto* candidate = dynamic_cast<T*>(site);
        if (!candidate || !Usable(*candidate) || !accept(*candidate)) continue;
        const float d = pkg::character::PlanarDistance(from, candidate->transform().position());
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

template <class T>
T* NearestSite(const std::vector<engine::Component*>& sites, engine::Vector3 from) {
    return NearestSite<T>(sites, from, [](const T&) { return true; });
}

PilotGoal Goal(Action action, const engine::Component& target, std::string why) {
    PilotGoal goal;
    goal.action = action;
    goal.object = &target.gameObject();
    goal.position = target.transform().position();
    goal.why = fmt::format("{} ({})", why, target.gameObject().Path());
    return goal;
}

const ObjectiveKindInfo* KindOf(const Mission& mission) {
    if (mission.missionObjective) return FindObjectiveKind(mission.missionObjective->objectiveTypes);
    return FindObjectiveKind(mission.KindName());
}

bool IsExit(const Mission& mission) {
    const ObjectiveKindInfo* kind = KindOf(mission);
    return kind && kind->site == Site::Exit;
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

// Whether an armed spawner brings enemies that count for `victim` (0 machine gunners, 1 shotgunners,
// 2 both; no spawner brings the boss or the pilot).
bool SpawnsFor(const Spawner& spawner, Victim victim) {
    return (spawner.spawntype != 1 && Counts(victim, {.shotgun = false})) ||
           (spawner.spawntype != 0 && Counts(victim, {.shotgun = true}));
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
        if (IsExit(*mission)) continue;  // only the exit stands for it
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
    if (std::all_of(open.begin(), open.end(), [](const Mission* m) { return IsExit(*m); }) &&
        exit.action != Action::Wait)
        return exit;
    return explore(what + ": nothing in sight serves it");
}

PilotGoal GoalChooser::ForObjective(const Mission& mission, const MissionManager& manager,
                                    const pkg::character::PlayerCharacter& player, bool& ready) const {
    const engine::Vector3 at = player.transform().position();
    const std::string what = Describe(mission);
    ready = true;
    const ObjectiveKindInfo* kind = KindOf(mission);
    if (!kind) {
        ready = false;
        return {};
    }
    const std::vector<engine::Component*> sites = ObjectiveSites(*kind, mission.eventType, LiveRoots());
    const auto reach = [&](const engine::Component* target) {
        if (!target) {
            ready = false;
            return PilotGoal{};
        }
        return Goal(Action::Reach, *target, what);
    };

    if (kind->site == Site::EnemyDeath) {
        if (!HasLoadedGun(player)) {
            ready = false;
            auto* gun = Nearest<pkg::character::ItemPickup>(
                at, [&](const pkg::character::ItemPickup& p) { return OffersGun(p, player); });
            return gun ? Goal(Action::Reach, *gun, what + ": first a gun") : PilotGoal{};
        }
        if (auto* enemy = NearestSite<pkg::enemy_ai::EnemyHealth>(sites, at, Alive))
            return Goal(Action::Kill, *enemy, what);
        if (auto* spawner =
                Nearest<Spawner>(at, [&](const Spawner& s) { return SpawnsFor(s, kind->victim); }))
            return Goal(Action::Reach, *spawner, what + ": waking the enemies up");
        ready = false;
        return {};
    }

    switch (kind->site) {
        case Site::KeyPickup: {
            if (auto* key = NearestSite<PickUpKeyListner>(sites, at)) return reach(key);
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
        case Site::KeyDoor: {
            auto* door = NearestSite<DoorOpenInteractable>(
                sites, at, [](const DoorOpenInteractable& d) { return !d.isPermentLock; });
            // Before its objective starts, a door already opened is done as far as the player can
            // tell; using it again would shut it.
            if (!door || (door->isopen && !mission.active)) {
                ready = false;
                return {};
            }
            if (door->CanOpen()) return Goal(Action::Use, *door, what);
            ready = false;
            return KeyGoal(door->keyName, at, what);
        }
        case Site::WeaponPickup:
            return reach(NearestSite<WeaponPickUpQuest>(
                sites, at, [](const WeaponPickUpQuest& p) { return !p.IsUsedUp() && p.pickUpOnEnter; }));
        case Site::Letter:
            return reach(NearestSite<PickUpLetterListner>(sites, at));
        case Site::Clothes:
            return reach(NearestSite<PickUpClothesListner>(sites, at));
        case Site::Boss: {
            if (manager.IsLetterPickup) return reach(NearestSite<BossListner>(sites, at));
            ready = false;
            if (auto* letter = Nearest<PickUpLetterListner>(at))
                return Goal(Action::Reach, *letter, what + ": first the letter");
            if (auto* clothes = Nearest<PickUpClothesListner>(at))
                return Goal(Action::Reach, *clothes, what + ": first the clothes");
            return {};
        }
        case Site::Ladder:
        case Site::MainGate:
            return reach(NearestSite<engine::Component>(sites, at));
        case Site::EnemyDeath:
        case Site::Exit:
            break;
    }
    ready = false;
    return {};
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
