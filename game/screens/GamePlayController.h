#pragma once
// Controller of the gameplay screen: removes the menu banners when play begins and holds the pause
// button, whose panel (if any) is wired in the scene.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class GamePlayController : public engine::Component {
  public:
    // Entering and leaving the screen: nothing to prepare or undo.
    void Init() {}
    void Exit() {}

    // No banner is shown during play: destroys both on this component's first frame.
    void Start() override;

    // Only writes a debug line.
    void On_Pause_Button_Click();
    // Do nothing.
    void On_UnPause_Button_Click() {}
    void On_GameOver_Button_Click() {}

    static void Reflect(engine::TypeBuilder<GamePlayController>& t);
};
