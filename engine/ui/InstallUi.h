#pragma once
// Registers the UI component types and adds the UiRouter module to a runtime.
#include "engine/core/Runtime.h"

namespace engine {

// Registers Text, Image, Button, Slider, Toggle and KeyShortcut, and adds the UiRouter and the
// KeyShortcutRouter.
void InstallUi(Runtime& runtime);

}  // namespace engine
