#include "game/screens/PlayTweenLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/SceneNames.h"

void PlayTweenLoading::Start() {
    StartCoroutine("LoadMenu", LoadMenu());
}

engine::Task PlayTweenLoading::LoadMenu() {
    auto operation = engine::Scenes().LoadSceneAsync(kMenuScene, engine::LoadSceneMode::Single);
    if (!operation) co_return;  // not in the build list; the scene manager has said so
    operation->allowSceneActivation = true;
    if (engine::Slider* bar = loadingBar.Get()) bar->SetValue(operation->Progress());
    // The menu replaces the boot scene, and this task with it, in the frame the load completes: the
    // loader outlives the boot scene until it has seen the load through.
    engine::DontDestroyOnLoad(gameObject());
    co_await engine::WaitFor(operation);
    if (!operation->Failed()) engine::Log::Debug("Loading complete");
    engine::Destroy(&gameObject());
}

void PlayTweenLoading::Reflect(engine::TypeBuilder<PlayTweenLoading>& t) {
    t.Field("loadingBar", &PlayTweenLoading::loadingBar)
        .Check([](const PlayTweenLoading&, engine::LoadContext& ctx) { ctx.CheckSceneName("", kMenuScene); });
}
