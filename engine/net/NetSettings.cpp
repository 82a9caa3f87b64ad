/*
 * Matches a setting's lower-cased text whole against fixed words, so "On" gives true while
 * "enabled" gives the fallback.
 */
#include "engine/net/NetSettings.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

bool SettingFlag(const Settings& settings, std::string_view key, bool fallback) {
    auto value = settings.Find(key);
    if (!value) return fallback;
    std::string v = *value;
    // std::tolower is undefined for negative char values, hence the unsigned char.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    if (v == "1" || v == "true" || v == "on" || v == "yes") return true;
    if (v == "0" || v == "false" || v == "off" || v == "no") return false;
    return fallback;
}

}  // namespace engine
