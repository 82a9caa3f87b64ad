#pragma once
// Where the stage's open objectives can be advanced now, as a player would go about it: a key
// pickup, the door (or, while its key is missing, that key), the enemies whose death counts, the
// pickup or trigger of the kind, and the exit once it is the last thing left. The guidance arrow
// leads to the nearest of them and the map marks them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Vector.h"

namespace pkg::enemy_ai {
class EnemyHealth;
}

namespace Quellmar::MissionSystem {
class Mission;
class MissionManager;
}  // namespace Quellmar::MissionSystem

struct ObjectivePlace {
    // The objective it serves.
    const Quellmar::MissionSystem::Mission* mission = nullptr;
    engine::Ref<engine::GameObject> object;
    engine::Vector3 position;
    // Set when the place is an enemy to shoot: done once it is dead.
    engine::Ref<pkg::enemy_ai::EnemyHealth> enemy;

    // Whether the place can no longer serve: gone, switched off, or a dead enemy.
    bool Spent() const;
};

// The places of the running objectives of the stage `manager` runs, in objective-list order.
std::vector<ObjectivePlace> OpenObjectivePlaces(const Quellmar::MissionSystem::MissionManager& manager);
