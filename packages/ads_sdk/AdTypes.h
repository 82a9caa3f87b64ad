#pragma once
// Plain values of the advertising SDK: requests, banner sizes and anchors, screen orientations, errors,
// rewards and paid-event values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pkg::ads_sdk {

// An ad request. The simulated network serves every request alike, so a request carries no targeting;
// the type keeps the call shape of a real network (each load takes a fresh request).
struct AdRequest {};

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize LargeBanner() { return {320, 100}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The screen orientation an app-open ad is requested for.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The ad formats the network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// Why a load or a show failed.
enum class AdErrorCode { Internal, InvalidRequest, Network, NoFill, NotReady, AlreadyShowing };

// A load or show failure as the network reports it.
struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

// What a completed rewarded video earns, as the network reports it.
struct Reward {
    double amount = 0;
    std::string type;
};

// The revenue of one paid event: a currency code and a value in micros of that currency.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

// The SDK's state once initialisation has completed.
struct InitializationStatus {
    bool ready = false;
    std::string description;
};

// The top-left corner of a banner on a screen, in density-independent pixels from the screen's top-left.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Where a banner of `size` anchored at `position` sits on a screen of `screenWidth` by `screenHeight`.
ScreenPoint PlaceBanner(AdPosition position, AdSize size, int screenWidth, int screenHeight);

// Names as settings, scripts and the trace spell them ("banner", "app_open", "BottomLeft", ...).
const char* FormatName(AdFormat format);
std::optional<AdFormat> ParseFormat(std::string_view name);
const char* PositionName(AdPosition position);
const char* OrientationName(ScreenOrientation orientation);

}  // namespace pkg::ads_sdk
