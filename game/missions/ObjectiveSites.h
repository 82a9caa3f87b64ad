#pragma once
// Where in the level an objective advances: the objects whose trigger, door or death logs the event it
// counts. The autoplay pilot heads for them, the HUD points at them and validate checks that every
// mission's can be reached.
#include <string_view>
#include <vector>

#include "game/missions/ObjectiveTypes.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace pkg::enemy_ai {
class EnemyHealth;
}

// The components under `roots` at which an objective of `kind` listening to `eventType` advances, in
// the order the objects are found: key pickups and doors logging that event, the enemies whose death
// counts, the one pickup or trigger of the kind, or the exits for an escape only the exit ends.
std::vector<engine::Component*> ObjectiveSites(const ObjectiveKindInfo& kind, std::string_view eventType,
                                               const std::vector<engine::GameObject*>& roots,
                                               bool includeInactive = false);

// Whether the death of this enemy counts for a kill of `victim`; false for an enemy without death steps.
bool DeathCounts(const pkg::enemy_ai::EnemyHealth& enemy, Victim victim);

// The root objects of the loaded scenes that are not being destroyed.
std::vector<engine::GameObject*> LiveRoots();
