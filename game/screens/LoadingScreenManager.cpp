#include "game/screens/LoadingScreenManager.h"

#include "engine/core/Runtime.h"

void LoadingScreenManager::loadsceneAsy() {
    StartCoroutine("LoadAsync", LoadAsync(sceneToLoad));
}

engine::Task LoadingScreenManager::LoadAsync(int levelNum) {
    auto operation = engine::Scenes().LoadSceneAsync(levelNum, engine::LoadSceneMode::Single);
    if (!operation) co_return;
    co_await engine::WaitFor(operation);
}

void LoadingScreenManager::Reflect(engine::TypeBuilder<LoadingScreenManager>& t) {
    t.Field("sceneToLoad", &LoadingScreenManager::sceneToLoad)
        .Method("loadsceneAsy", &LoadingScreenManager::loadsceneAsy);
}
