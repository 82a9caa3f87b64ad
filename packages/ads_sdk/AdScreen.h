#pragma once
// What the ads put on screen at a moment, for the hosts to draw: the visible banners, and the one
// full-screen ad (interstitial, rewarded video, app-open ad, or a banner's opened ad page) with the
// seconds until it closes by itself and its close control.
#include <optional>
#include <string>
#include <vector>

#include "packages/ads_sdk/AdTypes.h"

namespace pkg::ads_sdk {

// The kinds of full-screen ad content.
enum class FullScreenKind { Interstitial, Rewarded, AppOpen, BannerLanding };

// A banner on screen; PlaceBanner gives its corner for a screen size.
struct BannerOnScreen {
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
};

// The full-screen ad on screen. Its close control calls AdsSdk::CloseFullScreenAd.
struct FullScreenOnScreen {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string adUnitId;
    double remainingSeconds = 0;  // until it closes by itself
    std::string closeLabel;       // "Close"; "Skip" on a video, which then earns nothing
};

struct AdScreen {
    std::vector<BannerOnScreen> banners;  // in creation order
    std::optional<FullScreenOnScreen> fullScreen;
};

// "interstitial", "rewarded", "app_open", "banner_landing".
const char* FullScreenKindName(FullScreenKind kind);

}  // namespace pkg::ads_sdk
