#pragma once
// Adds the media services to a runtime (audio output, the animators' end-of-frame step), registers
// the media component and asset types and the loaders for texture, sprite and clip references.
#include "engine/core/Runtime.h"

namespace engine {

void InstallMedia(Runtime& runtime);

}  // namespace engine
