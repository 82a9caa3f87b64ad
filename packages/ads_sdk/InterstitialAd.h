#pragma once
// An interstitial: a full-screen ad for one unit, loaded, shown once, and closed by the player or by
// itself after the network's show length.
#include "packages/ads_sdk/AdEvent.h"
#include "packages/ads_sdk/AdObject.h"

namespace pkg::ads_sdk {

class InterstitialAd final : public AdObject {
  public:
    InterstitialAd(CreateKey, AdsSdk& sdk, std::string adUnitId);

    AdEvent<> onAdLoaded;
    AdEvent<AdError> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<AdError> onAdFailedToShow;

    // Requests an ad for the unit.
    void LoadAd(const AdRequest& request);
    // Shows the loaded ad; when it is not loaded, or another full-screen ad is up, onAdFailedToShow
    // reports why.
    void Show();

  protected:
    void Deliver(const AdDelivery& delivery) override;
};

}  // namespace pkg::ads_sdk
