#include "packages/ads_sdk/AdEventSet.h"

namespace pkg::ads_sdk {

void AdEventSet::Raise(const AdDelivery& delivery) const {
    // A handler may free the ad that owns these events: nothing is read after the one Raise.
    switch (delivery.callback) {
        case AdCallback::Loaded:
            if (loaded) loaded->Raise();
            break;
        case AdCallback::FailedToLoad:
            if (failedToLoad) failedToLoad->Raise(delivery.error);
            break;
        case AdCallback::Opened:
            if (opening) opening->Raise();
            break;
        case AdCallback::Closed:
            if (closed) closed->Raise();
            break;
        case AdCallback::FailedToShow:
            if (failedToShow) failedToShow->Raise(delivery.error);
            break;
        case AdCallback::EarnedReward:
            if (earnedReward) earnedReward->Raise(delivery.reward);
            break;
        default:
            break;
    }
}

}  // namespace pkg::ads_sdk
