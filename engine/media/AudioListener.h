#pragma once
// The ears of the scene: a backend mixes for the enabled listener. Loading scenes additively can
// leave two behind, so the game disables the extra one; EnabledCount tells how many are on.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
  public:
    // Enabled listeners on active objects across the loaded scenes.
    static int EnabledCount();

    void OnEnable() override;
};

}  // namespace engine
