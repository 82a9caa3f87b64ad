#pragma once
// Registers the packages' types and modules with a runtime, after the engine is set up.
#include "engine/core/Runtime.h"

namespace pkg {

// Registers every package's component types (character, enemy AI, audio, ads, analytics, dialogs).
void SetupPackages(engine::Runtime& runtime);

}  // namespace pkg
