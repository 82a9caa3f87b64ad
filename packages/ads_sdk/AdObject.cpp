/*
 * Names the network's callbacks and carries an ad through creation, load and show requests, and
 * destruction. The requests themselves are handled by AdsSdk, reached through Sdk(), which yields
 * null once the SDK has gone.
 */
#include "packages/ads_sdk/AdObject.h"

#include "packages/ads_sdk/AdsSdk.h"

namespace pkg::ads_sdk {

const char* CallbackName(AdFormat format, AdCallback callback) {
    const bool appOpen = format == AdFormat::AppOpen;
    switch (callback) {
        case AdCallback::Loaded:
            return "OnAdLoaded";
        case AdCallback::FailedToLoad:
            return "OnAdFailedToLoad";
        case AdCallback::Opened:
            return appOpen ? "OnAdPresented" : "OnAdOpening";
        case AdCallback::Closed:
            return appOpen ? "OnAdDismissed" : "OnAdClosed";
        case AdCallback::FailedToShow:
            return appOpen ? "OnAdFailedToPresent" : "OnAdFailedToShow";
        case AdCallback::EarnedReward:
            return "OnUserEarnedReward";
        case AdCallback::ImpressionRecorded:
            return "OnAdImpressionRecorded";
        case AdCallback::Paid:
            return "OnAdPaid";
    }
    return "?";
}

// The id comes from the SDK's running counter, and AdsSdk::Token builds the ad's schedule keys
// from it.
AdObject::AdObject(AdsSdk& sdk, AdFormat format, std::string unitId)
    : sdk_(&sdk), sdkAlive_(sdk.alive_), format_(format), unitId_(std::move(unitId)), id_(++sdk.nextId_) {}

AdObject::~AdObject() {
    // Answers still on their way are dropped on arrival; cancelling spares the network the work.
    if (AdsSdk* sdk = Sdk()) sdk->Forget(*this);
}

// sdk_ keeps its old value after the SDK is gone, so the weak token decides whether it may be
// used.
AdsSdk* AdObject::Sdk() const {
    return sdkAlive_.expired() ? nullptr : sdk_;
}

// Forget cancels what is still scheduled; an answer already posted to the main thread is stopped
// by destroyed_, which AdsSdk::Dispatch tests.
void AdObject::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    if (AdsSdk* sdk = Sdk()) sdk->Forget(*this);
}

void AdObject::StartLoad() {
    if (AdsSdk* sdk = Sdk()) sdk->SubmitLoad(*this);
}

void AdObject::StartShow() {
    if (AdsSdk* sdk = Sdk()) {
        sdk->SubmitShow(*this, format_ == AdFormat::Rewarded  ? FullScreenKind::Rewarded
                               : format_ == AdFormat::AppOpen ? FullScreenKind::AppOpen
                                                              : FullScreenKind::Interstitial);
    }
}

}  // namespace pkg::ads_sdk
