#include "game/screens/PlayTweenLoading.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

void PlayTweenLoading::Start() {
    StartCoroutine("LoadMenu", LoadMenu());
}

engine::Task PlayTweenLoading::LoadMenu() {
    auto operation = engine::Scenes().LoadSceneAsync("MainMenu", engine::LoadSceneMode::Single);
    if (!operation) co_return;  // not in the build list; the scene manager has said so
    operation->allowSceneActivation = true;
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(operation->Progress());
    co_await engine::WaitFor(operation);
    if (operation->Failed()) co_return;  // reported by the scene manager; the old scene stays
    engine::Log::Debug("Loading complete");
}

void PlayTweenLoading::Reflect(engine::TypeBuilder<PlayTweenLoading>& t) {
    t.Field("loadingBar", &PlayTweenLoading::loadingBar);
}
