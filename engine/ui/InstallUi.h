#pragma once
// Registers the UI component types and adds the UiRouter module to a runtime.
#include "engine/core/Runtime.h"

namespace engine {

// Registers Text, Image, Button, Slider and Toggle, and adds the UiRouter.
void InstallUi(Runtime& runtime);

}  // namespace engine
