/*
 * Builds the ad network's configuration from text settings. ReadAdsConfig starts from the defaults
 * and overrides those it finds a usable value for, with helpers for bounded numbers and the list
 * of forced failures. A bad value does not stop the reading: it adds a message to the caller's
 * list, which InstallAdsSdk logs.
 */
#include "packages/ads_sdk/AdsConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace pkg::ads_sdk {

namespace {

// Returns a view into the caller's text, valid as long as that text is. The casts matter because
// isspace is undefined for a negative char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A finite number in [min, max]; otherwise `value` is kept and the problem reported.
void ReadNumber(const engine::Settings& settings, const char* key, double min, double max, double& value,
                std::vector<std::string>& errors) {
    auto text = settings.Find(key);
    if (!text) return;
    const std::string_view t = Trim(*text);
    double parsed = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
    // Comparing end with the text's end rejects trailing characters, as in "5s". from_chars also
    // accepts "inf" and "nan", and a NaN would slip through both range comparisons, hence
    // isfinite.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(parsed) || parsed < min ||
        parsed > max) {
        errors.push_back(
            fmt::format("{}: '{}' is not a number from {} to {}; keeping {}", key, *text, min, max, value));
        return;
    }
    value = parsed;
}

// Example: "banner, Rewarded_show,unit:Ab" puts Banner in failLoad, Rewarded in failShow and "Ab"
// in failUnits. An unknown item is reported and the rest are still read.
void ReadFailures(std::string_view list, AdsConfig& config, std::vector<std::string>& errors) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view item = Trim(list.substr(0, comma));
        // Without a further comma the remaining list becomes empty, which ends the loop after this
        // item.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (item.empty()) continue;
        // Tested before the text is lowered, so the unit id keeps its case. A bare "unit:" has no
        // id and ends up reported as unknown.
        if (item.starts_with("unit:") && item.size() > 5) {
            config.failUnits.emplace(item.substr(5));
            continue;
        }
        const std::string token = Lower(item);
        if (auto format = ParseFormat(token)) {
            config.failLoad.insert(*format);
            continue;
        }
        // Removing the five characters of "_show" turns "app_open_show" into "app_open".
        // "banner_show" is refused and reported.
        if (token.ends_with("_show")) {
            auto format = ParseFormat(std::string_view(token).substr(0, token.size() - 5));
            if (format && *format != AdFormat::Banner) {
                config.failShow.insert(*format);
                continue;
            }
        }
        errors.push_back(
            fmt::format("ADS_FAIL: unknown failure '{}' (expected banner, interstitial, rewarded, app_open, "
                        "interstitial_show, rewarded_show, app_open_show or unit:ID)",
                        item));
    }
}

}  // namespace

AdsConfig ReadAdsConfig(const engine::Settings& settings, std::vector<std::string>& errors) {
    AdsConfig config;
    if (auto clock = settings.Find("ADS_CLOCK")) {
        const std::string c = Lower(Trim(*clock));
        if (c == "simulated") {
            config.clock = AdsClock::Simulated;
        } else if (c == "real") {
            config.clock = AdsClock::Real;
        } else {
            errors.push_back(
                fmt::format("ADS_CLOCK: '{}' is neither simulated nor real; keeping simulated", *clock));
        }
    }
    // A day bounds every latency: longer is a typo, and would overflow the wall clock's deadlines.
    constexpr double kDay = 86400;
    ReadNumber(settings, "ADS_INIT_LATENCY_S", 0, kDay, config.initLatency, errors);
    ReadNumber(settings, "ADS_LOAD_LATENCY_S", 0, kDay, config.loadLatency, errors);
    ReadNumber(settings, "ADS_FILL_RATE", 0, 1, config.fillRate, errors);
    ReadNumber(settings, "ADS_SHOW_SECONDS", 0, kDay, config.showSeconds, errors);
    ReadNumber(settings, "ADS_REWARD_AMOUNT", 0, 1e9, config.reward.amount, errors);
    // Taken exactly as written, without trimming or checks.
    if (auto type = settings.Find("ADS_REWARD_TYPE")) config.reward.type = *type;
    if (auto fail = settings.Find("ADS_FAIL")) ReadFailures(*fail, config, errors);
    if (auto seed = settings.Find("ADS_SEED")) {
        const std::string_view t = Trim(*seed);
        std::uint64_t parsed = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), parsed);
        // The target is unsigned, so "-1" is reported, as is a number too large for 64 bits.
        if (ec != std::errc() || end != t.data() + t.size() || t.empty()) {
            errors.push_back(fmt::format("ADS_SEED: '{}' is not a whole number; ignoring it", *seed));
        } else {
            config.seed = parsed;
        }
    }
    return config;
}

}  // namespace pkg::ads_sdk
