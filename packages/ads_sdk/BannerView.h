#pragma once
// A banner view: a unit, a size and a corner anchor. Once loaded it is on screen by itself unless it
// has been hidden; a destroyed banner never shows again.
#include "packages/ads_sdk/AdEvent.h"
#include "packages/ads_sdk/AdObject.h"

namespace pkg::ads_sdk {

class BannerView final : public AdObject {
  public:
    BannerView(CreateKey, AdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);

    AdEvent<> onAdLoaded;
    AdEvent<AdError> onAdFailedToLoad;
    AdEvent<> onAdOpening;  // the player opened the banner's ad page
    AdEvent<> onAdClosed;   // the player came back from it

    // Requests a banner ad for the view; a loaded view keeps showing its ad until the new one arrives.
    void LoadAd(const AdRequest& request);
    // Lets the view appear (at once when loaded, else when its load succeeds). Ignored once destroyed.
    void Show();
    // Takes the view off screen until Show. Ignored once destroyed.
    void Hide();

    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    // On screen: loaded, not hidden, not destroyed.
    bool IsVisible() const { return IsLoaded() && !hidden_; }

  protected:
    void Deliver(const AdDelivery& delivery) override;

  private:
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

}  // namespace pkg::ads_sdk
