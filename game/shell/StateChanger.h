#pragma once
// The menu scene's start: rebuilds the screen states from this scene's panels and enters the first
// screen (the game-over screen when a stage has just ended), then applies the stored volumes and
// starts the menu music.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/shell/GameManager.h"

class StateChanger : public engine::Component {
  public:
    // The screen entered when the scene starts normally.
    GameManager::State gameStartState = GameManager::State::INITIAL;
    // The screen entered when the scene starts after a stage ended.
    GameManager::State GameOverState = GameManager::State::INITIAL;

    void Start() override;

    static void Reflect(engine::TypeBuilder<StateChanger>& t);
};
