#include "packages/ads_sdk/BannerView.h"

namespace pkg::ads_sdk {

BannerView::BannerView(CreateKey, AdsSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(sdk, AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    StartLoad();
}

void BannerView::Show() {
    if (!IsDestroyed()) hidden_ = false;
}

void BannerView::Hide() {
    if (!IsDestroyed()) hidden_ = true;
}

void BannerView::Deliver(const AdDelivery& delivery) {
    switch (delivery.callback) {
        case AdCallback::Loaded:
            onAdLoaded.Raise();
            break;
        case AdCallback::FailedToLoad:
            onAdFailedToLoad.Raise(delivery.error);
            break;
        case AdCallback::Opened:
            onAdOpening.Raise();
            break;
        case AdCallback::Closed:
            onAdClosed.Raise();
            break;
        default:
            break;
    }
}

}  // namespace pkg::ads_sdk
