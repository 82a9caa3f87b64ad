#pragma once
// Rewarded video through the ads SDK: each video watched to its reward gives the player one more spin
// of the bonus wheel. Also the game's internet reachability check. One registered instance per run,
// surviving scene loads; a later one destroys its object. The SDK delivers every callback on the main
// thread, so the reward touches the store and the bonus screen from the main thread only.
//
// Trace: DisplayRewardedVideo and Initialize are `ads` lines {call}; each SDK callback handled is an
// `ads` line {call: handler, format: "rewarded"}.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "packages/ads_sdk/AdTypes.h"

namespace pkg::ads_sdk {
class RewardedAd;
}  // namespace pkg::ads_sdk

class VedioRewardManager : public engine::Component {
  public:
    // The rewarded-video ad unit (the REWARDED_ADS_ID setting), read at creation.
    std::string REWARDED_ADS_ID;
    // The current rewarded ad object.
    std::shared_ptr<pkg::ads_sdk::RewardedAd> rewardBasedVideo;

    // The registered instance. When none is registered, the one in the loaded scenes is registered and
    // kept across scene loads; when there is none, one is created on a new object.
    static VedioRewardManager* Instance();

    // True, after logging "Internet is Available", when the platform reports the internet reachable by
    // any means (mobile data or local network); otherwise logs "Internet not Available" and returns false.
    static bool InternetStatus();

    // The watch-video entry: shows the loaded video, else starts loading one (unless one is loading
    // already) and shows nothing.
    void DisplayRewardedVideo();
    // Replaces the rewarded ad object with a new, unloaded one.
    void Initialize();

    // Registration (or self-destruction of a duplicate), then a rewarded ad object, not loaded yet.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<VedioRewardManager>& t);

  private:
    static pkg::ads_sdk::AdRequest CreateAdRequest() { return {}; }
    void InitRewardedVideo();
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const pkg::ads_sdk::AdError& error);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoFailedToShow(const pkg::ads_sdk::AdError& error);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const pkg::ads_sdk::Reward& reward);

    static inline engine::Ref<VedioRewardManager> _instance;
    // A load was asked for and has not answered yet: a press meanwhile must not start it over.
    bool loadInFlight_ = false;
};
