#pragma once
// Registers the game's own types with a runtime, after the engine and the packages are set up.
#include "engine/core/Runtime.h"

// Registers every game type (screens, missions, world, rewards, online, ads) with the runtime.
void SetupGame(engine::Runtime& runtime);
