// The load is one timed task: it shows the loading visuals, fades the overlay out, starts the
// asynchronous load (activation held in single mode), polls it once per frame until it has ended,
// then shows completion, waits, fades back in and only then lets the new scene replace the old one.
// The progress bar is driven separately each frame and only moves after loading has ended.
#include "game/screens/LoadingScreenManager.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace {
// Written both when the load begins and when it has finished, so the status text reads the same
// throughout; the done icon is what marks completion.
constexpr const char* kLoadingText = "LOADING...";

// A scene is held at this progress until its activation is allowed.
constexpr float kHeldProgress = 0.9f;

// The size is cast to int so that the comparison stays signed: with three scenes in the list, 0 to
// 2 pass, while -1 and 3 are refused.
bool InBuildList(int index) {
    return index >= 0 && index < static_cast<int>(engine::Scenes().buildList().size());
}
}  // namespace

std::string FormatLoadingPercent(double percent) {
    return fmt::format("{:02d}", static_cast<long long>(std::llround(percent)));
}

// Without isFromStart nothing loads until loadsceneAsy is called, as LoadingController does after
// its pause.
void LoadingScreenManager::Start() {
    if (isFromStart) loadsceneAsy();
}

// The overlay is activated before the task starts because LoadAsync fades it on the next frame.
// The scene's name is taken now, while the scene to be left is still the active one; it stays
// empty when no scene is active, and the unload at the end of an additive load is then skipped.
void LoadingScreenManager::loadsceneAsy() {
    if (engine::Image* overlay = fadeOverlay.Get()) overlay->gameObject().SetActive(true);
    engine::Scene* active = engine::Scenes().GetActiveScene();
    currentScene = active ? active->name() : std::string();
    StartCoroutine("LoadAsync", LoadAsync(sceneToLoad));
}

// The index is checked before sceneToLoad is written, so a refused call leaves the earlier target
// in place.
void LoadingScreenManager::LoadScene(int levelNum) {
    if (!InBuildList(levelNum)) {
        engine::Log::Error("LoadScene({}): no scene has that build index; nothing is loaded", levelNum);
        return;
    }
    sceneToLoad = levelNum;
    LoadScene();
}

// Loads loadingSceneIndex, not sceneToLoad. The priority belongs to the scene manager rather than
// to this component, so High stays in force until something sets it again, as LoadAsync does with
// loadThreadPriority.
void LoadingScreenManager::LoadScene() {
    engine::Scenes().backgroundLoadingPriority = engine::ThreadPriority::High;
    engine::Scenes().LoadScene(loadingSceneIndex, engine::LoadSceneMode::Single);
}

// The two modes need different tests. A single load is held back from activation, so it stops at
// kHeldProgress and waiting for IsDone would never end; an additive load is not held and can run
// to completion. No operation counts as not ended.
bool LoadingScreenManager::LoadEnded() const {
    if (!operation) return false;
    if (loadSceneMode == engine::LoadSceneMode::Additive) return operation->IsDone();
    return operation->Progress() >= kHeldProgress;
}

// Works on the index it was started with, so changing sceneToLoad afterwards does not redirect a
// running load.
engine::Task LoadingScreenManager::LoadAsync(int levelNum) {
    if (engine::Image* icon = loadingDoneIcon.Get()) icon->gameObject().SetActive(false);
    // Cleared before the bar is reset so that Update leaves the bar at 0 until this load has
    // ended, even if an earlier load on this component had set the flag.
    isDoneLoading = false;
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(0);
    if (engine::Text* text = loadingText.Get()) text->text = kLoadingText;
    // Gives the reset visuals a frame of their own before the load begins.
    co_await engine::NextFrame();

    // This fade is not waited for: it runs while the scene loads.
    if (engine::Image* overlay = fadeOverlay.Get()) overlay->CrossFadeAlpha(0, fadeDuration, true);
    engine::Scenes().backgroundLoadingPriority = loadThreadPriority;
    operation = engine::Scenes().LoadSceneAsync(levelNum, loadSceneMode);
    if (!operation) {
        // The scene manager has said why; the loading screen stays where it is.
        engine::Log::Error("the loading object '{}' cannot load build index {}", gameObject().Path(),
                           levelNum);
        co_return;
    }
    // Set before the first wait; otherwise the new scene could take over as soon as it was loaded,
    // ahead of the closing fade.
    if (loadSceneMode == engine::LoadSceneMode::Single) operation->allowSceneActivation = false;

    while (!LoadEnded()) {
        // The scene manager has reported why; the loading screen stays rather than claim it is done.
        if (operation->Failed()) co_return;
        co_await engine::NextFrame();
    }

    if (loadSceneMode == engine::LoadSceneMode::Additive) {
        // Both scenes are loaded until the unload at the end, so the old listener is silenced here
        // to keep it from running beside the new one.
        if (engine::AudioListener* listener = audioListener.Get()) listener->SetEnabled(false);
    }
    if (engine::Image* icon = loadingDoneIcon.Get()) icon->gameObject().SetActive(true);
    // From here Update fills the bar while this task goes on, and nothing waits for a full bar.
    // With the default pause and fade of 0.25 s each there is about half a second, so fillSpeed
    // must be about 2 for the bar to get from 0 to 1.
    isDoneLoading = true;
    if (engine::Text* text = loadingText.Get()) text->text = kLoadingText;
    co_await engine::WaitSeconds(waitOnLoadEnd);

    if (engine::Image* overlay = fadeOverlay.Get()) overlay->CrossFadeAlpha(1, fadeDuration, true);
    // Waits as long as the fade lasts, so the overlay covers the screen before the scenes change.
    co_await engine::WaitSeconds(fadeDuration);

    if (loadSceneMode == engine::LoadSceneMode::Additive) {
        if (!currentScene.empty()) engine::Scenes().UnloadScene(currentScene);
    } else {
        operation->allowSceneActivation = true;
    }
}

void LoadingScreenManager::Update() {
    engine::Image* bar = progressBar.Get();
    if (!bar || !isDoneLoading || bar->fillAmount() > 1) return;
    // The step scales with frame time: at fillSpeed 2, a frame of 0.05 s adds 0.1. The count is
    // then read back from the bar, so a bar that has gone from 0.3 to 0.4 writes "40". Without a
    // bar the count is not written either.
    bar->SetFillAmount(bar->fillAmount() + fillSpeed * static_cast<float>(engine::Time().deltaTime));
    if (engine::Text* count = loadingCountText.Get()) {
        count->text = FormatLoadingPercent(static_cast<double>(bar->fillAmount()) * 100.0);
    }
}

void LoadingScreenManager::Reflect(engine::TypeBuilder<LoadingScreenManager>& t) {
    t.Field("loadingDoneIcon", &LoadingScreenManager::loadingDoneIcon)
        .Field("loadingText", &LoadingScreenManager::loadingText)
        .Field("loadingCountText", &LoadingScreenManager::loadingCountText)
        .Field("progressBar", &LoadingScreenManager::progressBar)
        .Field("fadeOverlay", &LoadingScreenManager::fadeOverlay)
        .Field("waitOnLoadEnd", &LoadingScreenManager::waitOnLoadEnd)
        .Field("fadeDuration", &LoadingScreenManager::fadeDuration)
        .Field("isFromStart", &LoadingScreenManager::isFromStart)
        .Field("fillSpeed", &LoadingScreenManager::fillSpeed)
        .Field("loadSceneMode", &LoadingScreenManager::loadSceneMode)
        .Field("loadThreadPriority", &LoadingScreenManager::loadThreadPriority)
        .Field("audioListener", &LoadingScreenManager::audioListener)
        .Field("sceneToLoad", &LoadingScreenManager::sceneToLoad)
        .Field("loadingSceneIndex", &LoadingScreenManager::loadingSceneIndex)
        .Method("loadsceneAsy", &LoadingScreenManager::loadsceneAsy)
        .Method("LoadScene",
                static_cast<void (LoadingScreenManager::*)(int)>(&LoadingScreenManager::LoadScene))
        .CheckBinding([](const engine::BindingValue& arg, engine::LoadContext& ctx) {
            // Checks an index passed as a binding's argument when the scene is loaded; LoadScene
            // makes its own check again at run time.
            if (const int* index = std::get_if<int>(&arg)) ctx.CheckBuildIndex(ctx.field(), *index);
        })
        .Check([](const LoadingScreenManager& loading, engine::LoadContext& ctx) {
            ctx.CheckBuildIndex("sceneToLoad", loading.sceneToLoad);
            ctx.CheckBuildIndex("loadingSceneIndex", loading.loadingSceneIndex);
        });
}
