#pragma once
// Registration of the level world's types.
#include "engine/core/TypeRegistry.h"

// Registers the door registry and the door entry record with the type registry.
void RegisterWorldTypes(engine::TypeRegistry& registry);
