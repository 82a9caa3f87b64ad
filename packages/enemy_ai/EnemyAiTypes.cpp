/*
 * Enters the package's three component types in the caller's registry, each under its class name.
 */
#include "packages/enemy_ai/EnemyAiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "packages/enemy_ai/EnemyAI.h"
#include "packages/enemy_ai/EnemyHealth.h"
#include "packages/enemy_ai/EnemyLook.h"

namespace pkg::enemy_ai {

void RegisterEnemyAiTypes(engine::TypeRegistry& registry) {
    registry.Component<EnemyAI>("EnemyAI");
    registry.Component<EnemyHealth>("EnemyHealth");
    // Its Reflect adds no fields; Start looks up what it draws from.
    registry.Component<EnemyLook>("EnemyLook");
}

}  // namespace pkg::enemy_ai
