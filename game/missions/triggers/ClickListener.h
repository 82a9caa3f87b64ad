#pragma once
// A test aid for the mission system: each press of the primary pointer button logs "leftClick", each
// press of the secondary one "rightClick", and the mission manager examines the missions after each.
#include "engine/core/Component.h"

class ClickListener : public engine::Component {
  public:
    void Update() override;
};
