#pragma once
// Controller of the help screen, whose content is fixed in the scene.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class HelpController : public engine::Component {
  public:
    // Entering the screen: nothing to prepare.
    void Init() {}
    // Leaving the screen: nothing to undo.
    void Exit() {}

    static void Reflect(engine::TypeBuilder<HelpController>& t) { (void)t; }
};
