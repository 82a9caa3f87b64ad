/*
 * Runs the hand-over from the loading panel to the scene load as one coroutine: a pause, a request
 * for an interstitial, then the loader on the same object is enabled and told to start.
 */
#include "game/screens/LoadingController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/screens/LoadingScreenManager.h"

void LoadingController::Init() {
    StartCoroutine("DisplayAds", DisplayAds());
}

engine::Task LoadingController::DisplayAds() {
    co_await engine::WaitSeconds(1.4);
    AdsManager::Instance()->ShowFullScreenAds();
    // Looked up only after the request above, so a missing loader stops the load but not the
    // interstitial.
    auto* loader = GetComponent<LoadingScreenManager>();
    if (!loader) {
        engine::Log::Error("loading object '{}' has no LoadingScreenManager", gameObject().Path());
        co_return;
    }
    loader->SetEnabled(true);
    loader->loadsceneAsy();
}

void LoadingController::Reflect(engine::TypeBuilder<LoadingController>& t) {
    t.Method("Init", &LoadingController::Init);
}
