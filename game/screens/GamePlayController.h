#pragma once
// Controller of the gameplay screen: removes the menu banners when play begins.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class GamePlayController : public engine::Component {
  public:
    void Init() {}
    void Exit() {}

    // No banner is shown during play.
    void Start() override;

    static void Reflect(engine::TypeBuilder<GamePlayController>& t) { (void)t; }
};
