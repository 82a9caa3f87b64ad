#pragma once
// Loads a scene asynchronously for the loading screens.
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/TypeRegistry.h"

class LoadingScreenManager : public engine::Component {
  public:
    // Build index of the scene to load.
    int sceneToLoad = 1;

    // Begins the asynchronous load of sceneToLoad.
    void loadsceneAsy();

    static void Reflect(engine::TypeBuilder<LoadingScreenManager>& t);

  private:
    engine::Task LoadAsync(int levelNum);
};
