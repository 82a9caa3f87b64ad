#pragma once
// Set-up of the enemy AI package: its component types.
#include "engine/core/Reflect.h"

namespace pkg::enemy_ai {

// Registers EnemyAI and EnemyHealth with their scene fields.
void RegisterEnemyAiTypes(engine::TypeRegistry& registry);

}  // namespace pkg::enemy_ai
