#include "packages/ads_sdk/RewardedAd.h"

namespace pkg::ads_sdk {

RewardedAd::RewardedAd(CreateKey, AdsSdk& sdk, std::string adUnitId)
    : AdObject(sdk, AdFormat::Rewarded, std::move(adUnitId)) {}

void RewardedAd::LoadAd(const AdRequest& /*request*/) {
    StartLoad();
}

void RewardedAd::Show() {
    StartShow();
}

void RewardedAd::Deliver(const AdDelivery& delivery) {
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
        case AdCallback::FailedToShow:
            onAdFailedToShow.Raise(delivery.error);
            break;
        case AdCallback::EarnedReward:
            onUserEarnedReward.Raise(delivery.reward);
            break;
        case AdCallback::Closed:
            onAdClosed.Raise();
            break;
        default:
            break;
    }
}

}  // namespace pkg::ads_sdk
