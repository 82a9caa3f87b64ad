/*
 * Hands an interstitial's load and show calls to its AdObject base and maps the deliveries that
 * come back onto its events.
 */
#include "packages/ads_sdk/InterstitialAd.h"

#include "packages/ads_sdk/AdEventSet.h"

namespace pkg::ads_sdk {

InterstitialAd::InterstitialAd(CreateKey, AdsSdk& sdk, std::string adUnitId)
    : AdObject(sdk, AdFormat::Interstitial, std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    StartLoad();
}

void InterstitialAd::Show() {
    StartShow();
}

// The set names no earnedReward target, because this format has no reward event to raise.
void InterstitialAd::Deliver(const AdDelivery& delivery) {
    AdEventSet{.loaded = &onAdLoaded,
               .failedToLoad = &onAdFailedToLoad,
               .opening = &onAdOpening,
               .closed = &onAdClosed,
               .failedToShow = &onAdFailedToShow}
        .Raise(delivery);
}

}  // namespace pkg::ads_sdk
