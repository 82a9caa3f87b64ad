#pragma once
// Registration of the level HUD's types.
#include "engine/core/TypeRegistry.h"

// Registers the player HUD, the objective tracker and the confirmation panel with the type registry.
void RegisterHudTypes(engine::TypeRegistry& registry);
