#pragma once
// Registration of the objective triggers and hooks.
#include "engine/core/Reflect.h"

// Registers the level triggers, the score and click listeners and the enemy hooks with the registry.
void RegisterTriggerTypes(engine::TypeRegistry& registry);
