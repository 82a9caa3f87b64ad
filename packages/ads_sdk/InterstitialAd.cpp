#include "packages/ads_sdk/InterstitialAd.h"

namespace pkg::ads_sdk {

InterstitialAd::InterstitialAd(CreateKey, AdsSdk& sdk, std::string adUnitId)
    : AdObject(sdk, AdFormat::Interstitial, std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    StartLoad();
}

void InterstitialAd::Show() {
    StartShow();
}

void InterstitialAd::Deliver(const AdDelivery& delivery) {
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
        case AdCallback::FailedToShow:
            onAdFailedToShow.Raise(delivery.error);
            break;
        default:
            break;
    }
}

}  // namespace pkg::ads_sdk
