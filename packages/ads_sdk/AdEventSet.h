#pragma once
// The public events of a banner, interstitial or rewarded ad, gathered so that one routine turns the
// network's answers into events for all three formats. Used inside the SDK only.
#include "packages/ads_sdk/AdEvent.h"
#include "packages/ads_sdk/AdObject.h"

namespace pkg::ads_sdk {

// An ad object's own events; a format leaves null the ones it does not have.
struct AdEventSet {
    const AdEvent<>* loaded = nullptr;
    const AdEvent<AdError>* failedToLoad = nullptr;
    const AdEvent<>* opening = nullptr;
    const AdEvent<>* closed = nullptr;
    const AdEvent<AdError>* failedToShow = nullptr;
    const AdEvent<Reward>* earnedReward = nullptr;

    // Raises the event that answers `delivery`; an answer the format has no event for is dropped.
    void Raise(const AdDelivery& delivery) const;
};

}  // namespace pkg::ads_sdk
