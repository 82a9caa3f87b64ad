#pragma once
// Registers the level's visual component types: sprites, view cones, shot tracers and the camera.
#include "engine/core/Runtime.h"

namespace engine {

void InstallRender(Runtime& runtime);

}  // namespace engine
