/*
 * Passes an app-open ad's deliveries on to the game. The load's answer goes to the callback given
 * at construction, while presenting, dismissal, failure to present, impression and payment each
 * raise an event of their own.
 */
#include "packages/ads_sdk/AppOpenAd.h"

namespace pkg::ads_sdk {

AppOpenAd::AppOpenAd(CreateKey, AdsSdk& sdk, std::string adUnitId, ScreenOrientation orientation,
                     LoadCallback onLoaded)
    : AdObject(sdk, AdFormat::AppOpen, std::move(adUnitId)),
      orientation_(orientation),
      onLoaded_(std::move(onLoaded)) {}

void AppOpenAd::Show() {
    StartShow();
}

void AppOpenAd::Deliver(const AdDelivery& delivery) {
    switch (delivery.callback) {
        case AdCallback::Loaded:
        case AdCallback::FailedToLoad: {
            // The load answers once: the callback is the only way the game gets hold of the ad.
            LoadCallback callback = std::move(onLoaded_);
            // A moved-from std::function has an unspecified value, so it is cleared explicitly. A
            // second load answer, or a handler that causes one, then finds it empty and stops at
            // the check below.
            onLoaded_ = nullptr;
            if (!callback) break;
            if (delivery.callback == AdCallback::Loaded) {
                callback(std::static_pointer_cast<AppOpenAd>(shared_from_this()), std::nullopt);
            } else {
                callback(nullptr, delivery.error);
            }
            break;
        }
        case AdCallback::Opened:
            onAdPresented.Raise();
            break;
        case AdCallback::Closed:
            onAdDismissed.Raise();
            break;
        case AdCallback::FailedToShow:
            onAdFailedToPresent.Raise(delivery.error);
            break;
        case AdCallback::ImpressionRecorded:
            onAdImpressionRecorded.Raise();
            break;
        case AdCallback::Paid:
            onAdPaid.Raise(delivery.value);
            break;
        // Callbacks without an event on this format are dropped here.
        default:
            break;
    }
}

}  // namespace pkg::ads_sdk
