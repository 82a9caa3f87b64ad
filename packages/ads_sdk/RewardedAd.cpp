/*
 * Hands a rewarded video's load and show calls to its AdObject base and maps deliveries, the
 * reward included, onto its events.
 */
#include "packages/ads_sdk/RewardedAd.h"

#include "packages/ads_sdk/AdEventSet.h"

namespace pkg::ads_sdk {

RewardedAd::RewardedAd(CreateKey, AdsSdk& sdk, std::string adUnitId)
    : AdObject(sdk, AdFormat::Rewarded, std::move(adUnitId)) {}

void RewardedAd::LoadAd(const AdRequest& /*request*/) {
    StartLoad();
}

void RewardedAd::Show() {
    StartShow();
}

// Reward and close are separate events: onAdClosed alone doesn't tell whether the video was
// watched through.
void RewardedAd::Deliver(const AdDelivery& delivery) {
    AdEventSet{.loaded = &onAdLoaded,
               .failedToLoad = &onAdFailedToLoad,
               .opening = &onAdOpening,
               .closed = &onAdClosed,
               .failedToShow = &onAdFailedToShow,
               .earnedReward = &onUserEarnedReward}
        .Raise(delivery);
}

}  // namespace pkg::ads_sdk
