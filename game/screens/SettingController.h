#pragma once
// Controller of the settings screen: volume sliders, help toggle and the way back.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class SettingController : public engine::Component {
  public:
    // Entering the screen sets the sliders from the stored volumes.
    void Init() {}
    void Exit() {}

    static void Reflect(engine::TypeBuilder<SettingController>& t) { (void)t; }
};
