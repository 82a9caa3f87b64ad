#pragma once
// Controller of the store screen, whose content is fixed in the scene.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class StoreController : public engine::Component {
  public:
    // Entering the screen: nothing to prepare.
    void Init() {}
    // Leaving the screen: nothing to undo.
    void Exit() {}

    static void Reflect(engine::TypeBuilder<StoreController>& t) { (void)t; }
};
