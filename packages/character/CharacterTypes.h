#pragma once
// Set-up of the character kit: its component, asset and record types, and the global event bus.
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace pkg::character {

// Registers the kit's component types (with their scene fields), the weapon catalogue asset and the
// record types of their lists.
void RegisterCharacterTypes(engine::TypeRegistry& registry);
// Adds the kit's runtime services (the global event bus) and registers its types.
void InstallCharacter(engine::Runtime& runtime);

}  // namespace pkg::character
