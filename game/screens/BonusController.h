#pragma once
// Controller of the bonus (spin wheel) screen.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class BonusController : public engine::Component {
  public:
    // Entering the screen shows the coin and spin counts.
    void Init() {}
    void Exit() {}

    static void Reflect(engine::TypeBuilder<BonusController>& t) { (void)t; }
};
