#pragma once
// Where the stage's open objectives can be advanced now, as a player would go about it: a key
// pickup, the door (or, while its key is missing, that key), the enemies whose death counts, the
// pickup or trigger of the kind, and the exit once it is the last thing left. The guidance arrow
// leads to the nearest of them, the map marks them and the autoplay pilot heads for them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Vector.h"
#include "game/missions/ObjectiveTypes.h"

namespace pkg::enemy_ai {
class EnemyHealth;
}

namespace Quellmar::MissionSystem {
class Mission;
class MissionManager;
}  // namespace Quellmar::MissionSystem

struct ObjectivePlace {
    // The objective it serves; null for the exit asked for on its own.
    const Quellmar::MissionSystem::Mission* mission = nullptr;
    engine::Ref<engine::GameObject> object;
    engine::Vector3 position;
    // Set when the place is an enemy to shoot: done once it is dead.
    engine::Ref<pkg::enemy_ai::EnemyHealth> enemy;
    // Set when the place is what the objective needs first (a key, the letter), not where it advances.
    bool first = false;

    // Whether the place can no longer serve: gone, switched off, or a dead enemy.
    bool Spent() const;
};

// The objective's kind; null for a mission of no known kind.
const ObjectiveKindInfo* KindOf(const Quellmar::MissionSystem::Mission& mission);

// The missions not yet completed, in objective-list order: the running ones and, with `waiting`, also
// those still waiting to start.
std::vector<const Quellmar::MissionSystem::Mission*> OpenObjectives(
    const Quellmar::MissionSystem::MissionManager& manager, bool waiting = false);

// Whether the exit lets the player through: the escape is the one objective left.
bool ExitOpen(const Quellmar::MissionSystem::MissionManager& manager);

// Appends the places of `mission` under `roots`, whether it runs or still waits; for an escape, the
// exits even while they are shut.
void AddObjectivePlaces(const Quellmar::MissionSystem::Mission& mission,
                        const Quellmar::MissionSystem::MissionManager& manager,
                        const std::vector<engine::GameObject*>& roots, std::vector<ObjectivePlace>& out);

// Appends where the escape is made under `roots`, for `mission` (may be null): the main exits, or
// while there is none a sewer's ladder, key or grate.
void AddExitPlaces(const Quellmar::MissionSystem::Mission* mission,
                   const std::vector<engine::GameObject*>& roots, std::vector<ObjectivePlace>& out);

// The places of the running objectives of the stage `manager` runs, in objective-list order.
std::vector<ObjectivePlace> OpenObjectivePlaces(const Quellmar::MissionSystem::MissionManager& manager);
