#pragma once
// Controller of the main menu screen: its entry shows the banners; its buttons lead to the other screens.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class MainMenuController : public engine::Component {
  public:
    // Entering the main menu: asks for the banner, then the big banner.
    void Init();
    void Exit() {}

    static void Reflect(engine::TypeBuilder<MainMenuController>& t) { (void)t; }
};
