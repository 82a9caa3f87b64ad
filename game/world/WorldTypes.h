#pragma once
// Registration of the level world's types.
#include "engine/core/Reflect.h"

// Registers the door registry and its door entries, the doors, spawners, patrol points and level
// displays with the type registry.
void RegisterWorldTypes(engine::TypeRegistry& registry);
