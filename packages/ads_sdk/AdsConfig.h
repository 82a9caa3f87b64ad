#pragma once
// How the simulated ad network behaves, read from the run's settings (settings.json, environment,
// `--set KEY=VALUE`), so tests and scripts can make every path of the game's ad code happen.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "packages/ads_sdk/AdTypes.h"

namespace pkg::ads_sdk {

// Which clock the network's latencies are counted on.
enum class AdsClock {
    Simulated,  // the runtime's real time, advanced frame by frame: seeded headless runs repeat exactly
    Real,       // the wall clock: the network thread runs freely, as a device's would
};

struct AdsConfig {
    AdsClock clock = AdsClock::Simulated;  // ADS_CLOCK: simulated | real
    double initLatency = 0.1;              // ADS_INIT_LATENCY_S: until initialisation completes
    double loadLatency = 1.0;              // ADS_LOAD_LATENCY_S: from a load request to its answer
    double fillRate = 1.0;                 // ADS_FILL_RATE: chance in 0..1 that a load is filled
    double showSeconds = 5.0;              // ADS_SHOW_SECONDS: a full-screen ad closes by itself after it
    Reward reward{1, "reward"};            // ADS_REWARD_AMOUNT, ADS_REWARD_TYPE: what a video earns
    AdValue paidValue{"USD", 1500};        // each app-open impression's paid event
    std::set<AdFormat> failLoad;           // ADS_FAIL=banner,interstitial,rewarded,app_open
    std::set<AdFormat> failShow;           // ADS_FAIL=interstitial_show,rewarded_show,app_open_show
    std::set<std::string> failUnits;       // ADS_FAIL=unit:ID: loads of that unit fail
    std::optional<std::uint64_t> seed;     // ADS_SEED; unset: the runtime's seed, else the clock
};

// Reads the ADS_* settings over the defaults. A bad value keeps its default and adds a line naming the
// setting, the value and what was expected to `errors`.
AdsConfig ReadAdsConfig(const engine::Settings& settings, std::vector<std::string>& errors);

}  // namespace pkg::ads_sdk
