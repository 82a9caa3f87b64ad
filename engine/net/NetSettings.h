#pragma once
// Reading the net layer's settings: numbers through Settings::GetNumber, switches from the usual words.
#include <string_view>

#include "engine/core/Settings.h"

namespace engine {

// A switch setting: 1/true/on/yes or 0/false/off/no (any case); anything else or missing gives `fallback`.
bool SettingFlag(const Settings& settings, std::string_view key, bool fallback);

}  // namespace engine
