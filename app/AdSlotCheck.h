#pragma once
// Part of `cellblock validate`: no control of any screen may lie under a banner slot, where a press
// meant for the game would open the ad instead.
#include <vector>

#include "engine/core/ContentLoader.h"

namespace engine {
class Runtime;
}

namespace app {

// Builds every scene of the build list into a throwaway scene and reports each interactable widget
// (button, slider, toggle; on any screen, shown or hidden) whose rectangle meets the banner or the
// big-banner slot, with the scene file and the object's path.
std::vector<engine::ContentError> CheckAdSlots(engine::Runtime& runtime);

}  // namespace app
