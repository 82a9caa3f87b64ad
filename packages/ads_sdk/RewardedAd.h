#pragma once
// A rewarded video for one unit: a video watched to its end earns the network's reward just before it
// closes; a video closed early earns nothing. The same object can be loaded again after it closed.
#include "packages/ads_sdk/AdEvent.h"
#include "packages/ads_sdk/AdObject.h"

namespace pkg::ads_sdk {

class RewardedAd final : public AdObject {
  public:
    RewardedAd(CreateKey, AdsSdk& sdk, std::string adUnitId);

    AdEvent<> onAdLoaded;
    AdEvent<AdError> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<AdError> onAdFailedToShow;
    AdEvent<Reward> onUserEarnedReward;
    AdEvent<> onAdClosed;

    // Requests a video for the unit.
    void LoadAd(const AdRequest& request);
    // Plays the loaded video; when it is not loaded, or another full-screen ad is up, onAdFailedToShow
    // reports why.
    void Show();

  protected:
    void Deliver(const AdDelivery& delivery) override;
};

}  // namespace pkg::ads_sdk
