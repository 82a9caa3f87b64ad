#pragma once
// Sets up a runtime for a run: the engine, the packages and the game's own types, in that order.
#include "engine/core/Runtime.h"

// The layers above the engine a runtime gets; tests of one layer leave out what they do not need.
struct RuntimeLayers {
    bool packages = true;
    bool game = true;
};

// The boot sequence of every host, tool and test: sets up the engine, then the packages and the game
// as `layers` asks, then resets the statics the registered types keep, so the run starts from nothing
// whatever ran in this process before.
void SetupRuntime(engine::Runtime& runtime, RuntimeLayers layers = {});
