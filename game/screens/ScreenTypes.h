#pragma once
// Registration of the menu screens' component types.
#include "engine/core/Reflect.h"

// Registers the screen controllers and the loading components with the type registry.
void RegisterScreenTypes(engine::TypeRegistry& registry);
