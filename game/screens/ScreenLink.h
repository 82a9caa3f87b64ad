#pragma once
// A button target that changes the screen to a state set in the scene. The help, store and objective
// screens' controllers have no navigation of their own, so their buttons (and the ways into them) are
// wired through one of these on the button.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/shell/GameManager.h"

class ScreenLink : public engine::Component {
  public:
    // The screen the button leads to.
    GameManager::State targetState = GameManager::State::MAIN_MENU;

    // Changes to targetState.
    void OnClick();

    static void Reflect(engine::TypeBuilder<ScreenLink>& t);
};
