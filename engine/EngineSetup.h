#pragma once
// Assembles a runtime with every engine module and registers the engine's own component types.
#include "engine/core/Runtime.h"

namespace engine {

// Adds the modules (store, web, physics, audio, ui) and registers the engine's types.
void SetupEngine(Runtime& runtime);

}  // namespace engine
