#pragma once
// Part of `cellblock validate`: no control of any screen may lie under a banner slot, where a press
// meant for the game would open the ad instead.
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"

namespace engine {
class Scene;
}

namespace app {

// Reports each interactable widget of a built scene (button, slider, toggle; on any screen, shown or
// hidden) whose rectangle meets the banner or the big-banner slot, with the scene file and the
// object's path.
std::vector<engine::ContentError> CheckAdSlots(const engine::Scene& scene, const std::string& sceneFile);

}  // namespace app
