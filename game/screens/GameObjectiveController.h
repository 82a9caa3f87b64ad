#pragma once
// Controller of the objective screen, whose content is fixed in the scene.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class GameObjectiveController : public engine::Component {
  public:
    // Entering the screen: nothing to prepare.
    void Init() {}
    // Leaving the screen: nothing to undo.
    void Exit() {}

    static void Reflect(engine::TypeBuilder<GameObjectiveController>& t) { (void)t; }
};
