// The game's objective places (ObjectivePlaces) say where each objective advances and what it needs
// first; the pilot takes the nearest it can walk to. A target is "ready" when it is the objective's
// own place; one that is not (a door whose key is missing, the boss before the letter) gives way to
// the next open objective, and when none is ready the first one's prerequisite is fetched instead.
// Guns, waking spawners and enemies that carry keys are the pilot's own concern: the arrow does not
// send a player there. Nearest means nearest in a straight line: the graph walk sorts out the way.
#include "app/autoplay/GoalChooser.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/hud/ObjectivePlaces.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionManager.h"
#include "game/missions/ObjectiveSites.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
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

// Leaves out disabled components, those on inactive objects and objects already destroyed, none of
// which can serve as a target.
bool Usable(const engine::Component& c) {
    return c.isActiveAndEnabled() && !c.gameObject().IsDestroyed();
}

// The nearest live component of type T that `accept` takes.
template <class T, class Accept>
T* Nearest(engine::Vector3 from, Accept accept) {
    T* best = nullptr;
    // Starting at infinity lets the first accepted candidate win; the strict comparison below
    // keeps the earlier one on a tie. With no candidate the result is null.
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

// The nearest of `places` that `accept` takes.
template <class Accept>
const ObjectivePlace* NearestPlace(const std::vector<ObjectivePlace>& places, engine::Vector3 from,
                                   Accept accept) {
    const ObjectivePlace* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const ObjectivePlace& place : places) {
        if (!place.object || !accept(place)) continue;
        const float d = pkg::character::PlanarDistance(from, place.object->transform().position());
        if (d < bestDistance) {
            best = &place;
            bestDistance = d;
        }
    }
    return best;
}

PilotGoal Goal(Action action, engine::GameObject& target, std::string why) {
    PilotGoal goal;
    goal.action = action;
    goal.object = &target;
    goal.position = target.transform().position();
    goal.why = fmt::format("{} ({})", why, target.Path());
    return goal;
}

bool IsExit(const Mission& mission) {
    const ObjectiveKindInfo* kind = KindOf(mission);
    return kind && kind->site == Site::Exit;
}

// Looks at the equipped weapon only: a loaded gun that is carried but not in hand does not count,
// nor does an equipped one with no rounds. A negative index means nothing is equipped.
bool HasLoadedGun(const pkg::character::PlayerCharacter& player) {
    const pkg::character::Inventory* inventory = player.inventory();
    return inventory && inventory->equippedWeapon() >= 0 && inventory->Ammo(inventory->equippedWeapon()) > 0;
}

// Both tests must pass: the enemy's own health, and AnyDead on its object.
bool Alive(const pkg::enemy_ai::EnemyHealth& enemy) {
    return !enemy.IsDead() && !pkg::character::AnyDead(enemy.gameObject());
}

// The pilot only walks into pickups; one that waits for a button press is no goal for it.
bool Walkable(const ObjectivePlace& place) {
    const auto* pickup = place.object->GetComponent<pkg::character::ItemPickup>();
    return !pickup || pickup->pickUpOnEnter;
}

// Whether an armed spawner brings enemies that count for `victim` (0 machine gunners, 1 shotgunners,
// 2 both; no spawner brings the boss or the pilot).
bool SpawnsFor(const Spawner& spawner, Victim victim) {
    return (spawner.spawntype != 1 && Counts(victim, {.shotgun = false})) ||
           (spawner.spawntype != 0 && Counts(victim, {.shotgun = true}));
}

// A gun or rounds for one, lying in the level.
bool OffersGun(const pkg::character::ItemPickup& pickup, const pkg::character::PlayerCharacter& player) {
    // The pilot can only walk to a pickup, so one that is not taken on entering is no use as a
    // goal.
    if (pickup.IsUsedUp() || !pickup.pickUpOnEnter) return false;
    const pkg::character::Inventory* inventory = player.inventory();
    if (!inventory) return false;
    // One matching entry is enough, whether it names a weapon or the ammunition of one.
    return std::any_of(pickup.items.begin(), pickup.items.end(), [&](const pkg::character::ItemEntry& entry) {
        return inventory->Catalogue().FindByName(entry.item) ||
               inventory->Catalogue().FindByAmmoItem(entry.item);
    });
}

}  // namespace

// Progress text for `why`: a count of 1 with minEvents 3 shows as "1/3" after the kind.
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

    const std::vector<engine::GameObject*> roots = LiveRoots();
    if (ExitOpen(manager)) {
        PilotGoal exit = ForExit(player, roots);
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
        PilotGoal goal = ForObjective(*mission, manager, player, roots, ready);
        if (ready) return goal;
        if (!fallback && goal.action != Action::Wait) fallback = goal;
    }
    if (fallback) return *fallback;
    // Only escapes are left, yet the count does not open the exit (an objective failed on its clock):
    // the exit is still where a player would try.
    const std::string what = Describe(*open.front());
    PilotGoal exit = ForExit(player, roots);
    if (std::all_of(open.begin(), open.end(), [](const Mission* m) { return IsExit(*m); }) &&
        exit.action != Action::Wait)
        return exit;
    return explore(what + ": nothing in sight serves it");
}

PilotGoal GoalChooser::ForObjective(const Mission& mission, const MissionManager& manager,
                                    const pkg::character::PlayerCharacter& player,
                                    const std::vector<engine::GameObject*>& roots, bool& ready) const {
    const engine::Vector3 at = player.transform().position();
    const std::string what = Describe(mission);
    ready = false;
    const ObjectiveKindInfo* kind = KindOf(mission);
    if (!kind) return {};
    std::vector<ObjectivePlace> places;
    AddObjectivePlaces(mission, manager, roots, places);

    if (kind->site == Site::EnemyDeath) {
        if (!HasLoadedGun(player)) {
            auto* gun = Nearest<pkg::character::ItemPickup>(
                at, [&](const pkg::character::ItemPickup& p) { return OffersGun(p, player); });
            return gun ? Goal(Action::Reach, gun->gameObject(), what + ": first a gun") : PilotGoal{};
        }
        ready = true;
        if (const ObjectivePlace* enemy =
                NearestPlace(places, at, [](const ObjectivePlace& p) { return p.enemy && Alive(*p.enemy); }))
            return Goal(Action::Kill, *enemy->object, what);
        if (auto* spawner =
                Nearest<Spawner>(at, [&](const Spawner& s) { return SpawnsFor(s, kind->victim); }))
            return Goal(Action::Reach, spawner->gameObject(), what + ": waking the enemies up");
        ready = false;
        return {};
    }

    if (const ObjectivePlace* own =
            NearestPlace(places, at, [](const ObjectivePlace& p) { return !p.first && Walkable(p); })) {
        ready = true;
        return Goal(kind->site == Site::KeyDoor ? Action::Use : Action::Reach, *own->object, what);
    }
    // Some keys are carried by an enemy and drop at its death.
    if (kind->site == Site::KeyPickup && HasLoadedGun(player)) {
        if (auto* carrier = Nearest<pkg::enemy_ai::EnemyHealth>(at, [](const pkg::enemy_ai::EnemyHealth& e) {
                const auto* events = e.GetComponent<EnemyDeathEvents>();
                return Alive(e) && events && events->spawnItemOnDeath && !events->isSpawnKey;
            }))
            return Goal(Action::Kill, carrier->gameObject(), what + ": an enemy carries something");
    }
    if (const ObjectivePlace* need =
            NearestPlace(places, at, [](const ObjectivePlace& p) { return p.first; }))
        return Goal(Action::Reach, *need->object, what + ": first " + need->object->name());
    return {};
}

PilotGoal GoalChooser::ForExit(const pkg::character::PlayerCharacter& player,
                               const std::vector<engine::GameObject*>& roots) const {
    std::vector<ObjectivePlace> places;
    AddExitPlaces(nullptr, roots, places);
    const ObjectivePlace* exit =
        NearestPlace(places, player.transform().position(), [](const ObjectivePlace&) { return true; });
    return exit ? Goal(Action::Reach, *exit->object,
                       exit->first ? "the exit: first " + exit->object->name() : std::string("the exit"))
                : PilotGoal{};
}

}  // namespace app::autoplay
