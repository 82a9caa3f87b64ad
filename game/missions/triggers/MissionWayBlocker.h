#pragma once
// Something in the way (a fence, rubble) that only some levels have: once before the first frame its
// object stays active exactly when the level played is listed in missionBlocker.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class MissionWayBlocker : public engine::Component {
  public:
    // The levels in which the blocker is present.
    std::vector<int> missionBlocker;

    void Start() override;

    static void Reflect(engine::TypeBuilder<MissionWayBlocker>& t);
};
