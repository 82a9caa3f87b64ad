#pragma once
// Controller of the loading screen panel (and of the level's loading object): a moment after it is
// entered it asks for an interstitial and hands over to the LoadingScreenManager on its object.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Task.h"

class LoadingController : public engine::Component {
  public:
    // Starts the DisplayAds task on this component.
    void Init();
    // Leaving the screen: nothing to undo.
    void Exit() {}

    // 1.4 seconds, an interstitial, then the load of the LoadingScreenManager on the same object.
    engine::Task DisplayAds();

    static void Reflect(engine::TypeBuilder<LoadingController>& t);
};
