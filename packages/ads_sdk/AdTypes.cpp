/*
 * Works out where a banner sits and converts the SDK's enumerations to text. ParseFormat searches
 * the names FormatName gives, so reading and writing a format share one spelling.
 */
#include "packages/ads_sdk/AdTypes.h"

namespace pkg::ads_sdk {

// A 320x50 banner on a 360x640 screen lands at (20, 590) for Bottom, (40, 0) for TopRight and (20,
// 295) for Center. A banner larger than the screen gets a negative offset: 320 wide on 300 gives
// -10 when centred.
ScreenPoint PlaceBanner(AdPosition position, AdSize size, int screenWidth, int screenHeight) {
    const int left = 0;
    const int centreX = (screenWidth - size.width) / 2;
    const int right = screenWidth - size.width;
    const int top = 0;
    const int centreY = (screenHeight - size.height) / 2;
    const int bottom = screenHeight - size.height;
    switch (position) {
        case AdPosition::Top:
            return {centreX, top};
        case AdPosition::Bottom:
            return {centreX, bottom};
        case AdPosition::TopLeft:
            return {left, top};
        case AdPosition::TopRight:
            return {right, top};
        case AdPosition::BottomLeft:
            return {left, bottom};
        case AdPosition::BottomRight:
            return {right, bottom};
        case AdPosition::Center:
            return {centreX, centreY};
    }
    // Reached just for a value outside the enumeration, which is placed at the top left.
    return {left, top};
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app_open";
    }
    return "?";
}

// The match is exact and case-sensitive, so a caller that accepts any case lowers the text first.
// An unknown or empty name gives nullopt.
std::optional<AdFormat> ParseFormat(std::string_view name) {
    // This list is written by hand: a new format must be added here as well as to FormatName, or
    // its name will not parse.
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        if (name == FormatName(f)) return f;
    }
    return std::nullopt;
}

const char* PositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    return "?";
}

const char* OrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
    }
    return "?";
}

}  // namespace pkg::ads_sdk
