#pragma once
// An app-open ad: loaded for a unit and a screen orientation through AdsSdk::LoadAppOpenAd, whose
// callback receives it, then presented once; it reports its impression and paid event on presenting.
#include <functional>
#include <optional>

#include "packages/ads_sdk/AdEvent.h"
#include "packages/ads_sdk/AdObject.h"

namespace pkg::ads_sdk {

class AppOpenAd final : public AdObject {
  public:
    // Receives the loaded ad, or null and the load error.
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error)>;

    AppOpenAd(CreateKey, AdsSdk& sdk, std::string adUnitId, ScreenOrientation orientation,
              LoadCallback onLoaded);

    AdEvent<> onAdPresented;
    AdEvent<> onAdDismissed;
    AdEvent<AdError> onAdFailedToPresent;
    AdEvent<> onAdImpressionRecorded;
    AdEvent<AdValue> onAdPaid;

    // Presents the ad; an ad already shown, or another full-screen ad on screen, fails to present.
    void Show();

    ScreenOrientation Orientation() const { return orientation_; }

  protected:
    void Deliver(const AdDelivery& delivery) override;

  private:
    friend class AdsSdk;
    ScreenOrientation orientation_;
    LoadCallback onLoaded_;
};

}  // namespace pkg::ads_sdk
