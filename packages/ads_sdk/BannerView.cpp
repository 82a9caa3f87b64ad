/*
 * Keeps a banner's hidden flag and turns the deliveries it receives into load, opening and closed
 * events.
 */
#include "packages/ads_sdk/BannerView.h"

#include "packages/ads_sdk/AdEventSet.h"

namespace pkg::ads_sdk {

BannerView::BannerView(CreateKey, AdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(sdk, AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    StartLoad();
}

void BannerView::Show() {
    // Only the flag changes and nothing is requested, so Show may come before the load; IsVisible
    // then turns true once IsLoaded does.
    if (!IsDestroyed()) hidden_ = false;
}

void BannerView::Hide() {
    if (!IsDestroyed()) hidden_ = true;
}

void BannerView::Deliver(const AdDelivery& delivery) {
    AdEventSet{.loaded = &onAdLoaded,
               .failedToLoad = &onAdFailedToLoad,
               .opening = &onAdOpening,
               .closed = &onAdClosed}
        .Raise(delivery);
}

}  // namespace pkg::ads_sdk
