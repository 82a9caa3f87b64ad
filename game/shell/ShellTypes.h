#pragma once
// Registration of the game shell's component types.
#include "engine/core/Reflect.h"

// Registers GameManager, DataManager and StateChanger with the type registry.
void RegisterShellTypes(engine::TypeRegistry& registry);
