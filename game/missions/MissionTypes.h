#pragma once
// Registration of the mission system's types.
#include "engine/core/Reflect.h"

// Registers the event manager, mission manager, objective data, level lists and objective displays.
void RegisterMissionTypes(engine::TypeRegistry& registry);
