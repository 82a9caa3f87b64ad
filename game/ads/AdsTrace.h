#pragma once
// The `ads` trace lines and the ad unit settings shared by the display-ad and rewarded-video managers.
#include <string>
#include <string_view>

// Records a call the game made into an ads manager: {"call": name}.
void RecordAdsCall(std::string_view call);
// Records an SDK callback a manager handled: {"call": handler, "format": format}. The format sets
// handlers apart from the game's own calls, as it does on the SDK's records.
void RecordAdsHandler(std::string_view handler, std::string_view format);

// The trimmed value of an ad unit setting; a missing one is logged as a warning at each read and
// reads empty, so its loads fail with the SDK's invalid-request error rather than silently.
std::string AdsSetting(std::string_view key);
