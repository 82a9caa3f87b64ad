#pragma once
// Controller of the coin store screen, which has no behaviour of its own.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class CoinStoreController : public engine::Component {
  public:
    // Entering the screen: nothing to prepare.
    void Init() {}
    // Leaving the screen: nothing to undo.
    void Exit() {}

    static void Reflect(engine::TypeBuilder<CoinStoreController>& t) { (void)t; }
};
