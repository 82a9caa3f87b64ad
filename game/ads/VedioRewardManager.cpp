/*
 * Drives one rewarded ad object from the button press to the reward. A press shows the video when
 * it is loaded and otherwise asks for a load, so the first press on a new ad object only starts
 * one; closing a video requests the next. The SDK answers through the handlers that
 * InitRewardedVideo subscribes, so that method must have run before a press can do more than log.
 * loadInFlight_ ties both sides together: a request sets it, and the loaded and failed-to-load
 * handlers clear it.
 */
#include "game/ads/VedioRewardManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/Reachability.h"
#include "game/ads/AdsTrace.h"
#include "game/rewards/SpinWheelController.h"
#include "packages/ads_sdk/AdsSdk.h"

using pkg::ads_sdk::AdError;

namespace {
constexpr const char* kFormat = "rewarded";
}  // namespace

bool VedioRewardManager::InternetStatus() {
    // A runtime without a reachability module has no platform to ask: it counts as offline.
    const auto* reachability = engine::Runtime::Current().TryGet<engine::Reachability>();
    if (reachability && reachability->IsReachable()) {
        engine::Log::Debug("Internet is Available");
        return true;
    }
    engine::Log::Debug("Internet not Available");
    return false;
}

VedioRewardManager* VedioRewardManager::Instance() {
    if (VedioRewardManager* registered = _instance.Get()) return registered;
    if (auto* found = engine::Scenes().FindObjectOfType<VedioRewardManager>()) {
        // Registering here, before the object's own Awake may have run, is fine: Awake then finds
        // itself registered and only goes on to create the ad.
        _instance = found;
        engine::DontDestroyOnLoad(found->gameObject());
        return found;
    }
    // No scene placed one: the watch-video button still works, with a manager made for the rest of the run.
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Scene* scene = rt.Scenes().GetActiveScene();
    // With no active scene the new object goes into the surviving scene, so a caller gets a
    // manager even then.
    engine::Scene& target = scene ? *scene : rt.Scenes().SurvivingScene();
    auto& created = target.CreateObject("VedioRewardManager").AddComponent<VedioRewardManager>();
    _instance = &created;
    engine::DontDestroyOnLoad(created.gameObject());
    return &created;
}

// Three cases: nothing registered, so this one registers; another one registered, so this object
// goes; this one already registered through Instance(), which matches neither branch and falls
// through to the ad setup.
void VedioRewardManager::Awake() {
    VedioRewardManager* registered = _instance.Get();
    if (!registered) {
        _instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (registered != this) {
        engine::Destroy(&gameObject());
        // Returning here keeps a duplicate from creating and subscribing an ad object of its own.
        return;
    }
    InitRewardedVideo();
}

void VedioRewardManager::InitRewardedVideo() {
    auto* sdk = engine::Runtime::Current().TryGet<pkg::ads_sdk::AdsSdk>();
    // Leaving early keeps rewardBasedVideo as it was, null on the first call, which the request
    // and show methods check for.
    if (!sdk) {
        engine::Log::Error("VedioRewardManager: the runtime has no ads SDK; no video can be shown");
        return;
    }
    REWARDED_ADS_ID = AdsSetting("REWARDED_ADS_ID");
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    // A load pending on the replaced ad no longer counts. Left true, the flag would make each
    // later press wait for an answer that the new ad was never asked for.
    loadInFlight_ = false;
    rewardBasedVideo = sdk->CreateRewardedAd(REWARDED_ADS_ID);
    pkg::ads_sdk::RewardedAd& ad = *rewardBasedVideo;
    ad.onAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }, this);
    ad.onAdFailedToLoad.Subscribe([this](const AdError& e) { HandleRewardBasedVideoFailedToLoad(e); }, this);
    ad.onAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); }, this);
    ad.onAdFailedToShow.Subscribe([this](const AdError& e) { HandleRewardBasedVideoFailedToShow(e); }, this);
    ad.onUserEarnedReward.Subscribe(
        [this](const pkg::ads_sdk::Reward& r) { HandleRewardBasedVideoRewarded(r); }, this);
    ad.onAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }, this);
    // Not loaded here: the first video is requested by the first show request.
}

void VedioRewardManager::Initialize() {
    RecordAdsCall("Initialize");
    InitRewardedVideo();
}

void VedioRewardManager::DisplayRewardedVideo() {
    RecordAdsCall("DisplayRewardedVideo");
    ShowRewardBasedVideo();
}

void VedioRewardManager::RequestRewardBasedVideo() {
    // This check comes before the flag is set, because without an ad no callback would arrive to
    // clear it.
    if (!rewardBasedVideo) return;
    // Set before LoadAd so that an answer delivered during the call still ends with the flag
    // false.
    loadInFlight_ = true;
    rewardBasedVideo->LoadAd(CreateAdRequest());
}

void VedioRewardManager::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return;
    }
    // A new load would drop the one on its way, so an impatient player would never get a video.
    if (!loadInFlight_) RequestRewardBasedVideo();
    engine::Log::Debug("Reward based video ad is not ready yet");
}

void VedioRewardManager::HandleRewardBasedVideoLoaded() {
    loadInFlight_ = false;
    RecordAdsHandler("HandleRewardBasedVideoLoaded", kFormat);
    engine::Log::Debug("HandleRewardBasedVideoLoaded event received");
}

void VedioRewardManager::HandleRewardBasedVideoFailedToLoad(const AdError& error) {
    // Clearing the flag on failure too lets the next press try again; nothing here retries by
    // itself.
    loadInFlight_ = false;
    RecordAdsHandler("HandleRewardBasedVideoFailedToLoad", kFormat);
    engine::Log::Debug("HandleRewardBasedVideoFailedToLoad event received with message: {}", error.message);
}

void VedioRewardManager::HandleRewardBasedVideoOpened() {
    RecordAdsHandler("HandleRewardBasedVideoOpened", kFormat);
    engine::Log::Debug("HandleRewardBasedVideoOpened event received");
}

void VedioRewardManager::HandleRewardBasedVideoFailedToShow(const AdError& /*error*/) {
    RecordAdsHandler("HandleRewardBasedVideoFailedToShow", kFormat);
    engine::Log::Debug("HandleRewardBasedVideoStarted event received");
}

void VedioRewardManager::HandleRewardBasedVideoClosed() {
    RecordAdsHandler("HandleRewardBasedVideoClosed", kFormat);
    // Asks for the next video as soon as this one is gone, so that a later press can find it
    // loaded.
    RequestRewardBasedVideo();
    engine::Log::Debug("HandleRewardBasedVideoClosed event received");
}

void VedioRewardManager::HandleRewardBasedVideoRewarded(const pkg::ads_sdk::Reward& reward) {
    RecordAdsHandler("HandleRewardBasedVideoRewarded", kFormat);
    // One chance per earned reward, whatever amount the network reports.
    if (SpinWheelController* wheel = SpinWheelController::Instance()) {
        wheel->UpdateSpinSound();
    } else {
        engine::Log::Error("VedioRewardManager: no SpinWheelController to receive the earned spin");
    }
    engine::Log::Debug("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount, reward.type);
}

void VedioRewardManager::Reflect(engine::TypeBuilder<VedioRewardManager>& t) {
    // The registered instance is static and so outlives a runtime; the reset hook empties it so
    // the next run registers its own.
    t.Method("DisplayRewardedVideo", &VedioRewardManager::DisplayRewardedVideo)
        .Method("Initialize", &VedioRewardManager::Initialize)
        .OnRuntimeReset([] { _instance.Reset(); });
}
