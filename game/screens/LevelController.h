#pragma once
// Controller of the level (mission) selection screen.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class LevelController : public engine::Component {
  public:
    // The same as SetMissionData.
    void Init() { SetMissionData(); }
    // Hides the big banner.
    void Exit();
    // Refreshes the mission images from the unlocked missions.
    void SetMissionData() {}

    static void Reflect(engine::TypeBuilder<LevelController>& t) { (void)t; }
};
