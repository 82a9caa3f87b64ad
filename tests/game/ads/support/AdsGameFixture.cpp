/*
 * Runs a whole game runtime inside a test and turns its trace into plain lists that assertions can
 * compare. Start tears down any earlier runtime, merges the settings, hooks the trace observer and
 * then sets the game up; tests move time on by whole frames through Frames or Seconds. The
 * observer fills records_ and threads_ side by side, and the queries filter records_ afresh when
 * called. Start must come before anything that touches the runtime, but the records stay readable
 * after Shutdown.
 */
#include "game/ads/support/AdsGameFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/GameSetup.h"

namespace adsgame {

AdsGameFixture::AdsGameFixture() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
}

AdsGameFixture::~AdsGameFixture() {
    // Shut down before the level goes back to Info, so teardown still runs with the console at
    // Error.
    Shutdown();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

void AdsGameFixture::Shutdown() {
    // The observer captures `this` and is detached first, so nothing traced during teardown
    // reaches records_. runtime_ is null before the first Start and after a Shutdown.
    if (runtime_) runtime_->GetTrace().SetObserver(nullptr);
    runtime_.reset();
    menu_ = nullptr;
}

void AdsGameFixture::Start(const std::map<std::string, std::string>& overrides,
                           const std::filesystem::path& dataDir, bool packages) {
    Shutdown();
    records_.clear();
    threads_.clear();
    std::map<std::string, std::string> values = {
        {"BANNER_ID", kBanner},         {"BIG_BANNER_ID", kBigBanner},
        {"FULLSCREEN_ID", kFullScreen}, {"OPEN_ADS_ID", kOpenAds},
        {"REWARDED_ADS_ID", kRewarded}, {"APP_URL", kAppUrl},
        {"ADS_LOAD_LATENCY_S", "1"},    {"ADS_SHOW_SECONDS", "2"},
        {"ADS_INIT_LATENCY_S", "0.5"},  {"ANALYTICS_CHECK_LATENCY_S", "0.2"},
    };
    // An override replaces the default of the same name or adds a new setting.
    for (const auto& [key, value] : overrides) values[key] = value;
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    options.seed = 1;
    for (const auto& [key, value] : values) options.settings.Set(key, value);
    runtime_ = std::make_unique<engine::Runtime>(std::move(options));
    // Hooked before SetupRuntime, so records written during setup are collected too.
    runtime_->GetTrace().SetObserver([this](const nlohmann::ordered_json& record) {
        records_.push_back(record);
        threads_.push_back(std::this_thread::get_id());
    });
    SetupRuntime(*runtime_, {.packages = packages});
    menu_ = &runtime_->Scenes().CreateScene("Menu");
}

void AdsGameFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame(kDt);
}

void AdsGameFixture::Seconds(double seconds) {
    // The 1e-9 absorbs rounding in the summed 1/60 steps, which could otherwise cost an extra
    // frame. Unscaled time keeps the loop ending even when the game sets its time scale to 0.
    const double end = runtime_->Time().unscaledTime + seconds - 1e-9;
    while (runtime_->Time().unscaledTime < end) runtime_->RunFrame(kDt);
}

std::vector<nlohmann::ordered_json> AdsGameFixture::Records(const std::string& type) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : records_) {
        if (r.value("type", "") == type) out.push_back(r);
    }
    return out;
}

std::vector<std::string> AdsGameFixture::GameCalls() const {
    // Handlers carry a format; the SDK's own records name its callbacks "On…" (initialisation has no format).
    std::vector<std::string> out;
    for (const auto& r : Records("ads")) {
        std::string call = r["call"].get<std::string>();
        if (!r.contains("format") && !call.starts_with("On")) out.push_back(std::move(call));
    }
    return out;
}

std::vector<std::string> AdsGameFixture::Handled() const {
    // The SDK's own records name the callback ("OnAdLoaded"); a manager's name its handler.
    std::vector<std::string> out;
    for (const auto& r : Records("ads")) {
        // A manager's handler record has a format but no unit; a record with a unit is the SDK's
        // own.
        if (!r.contains("format") || r.contains("unit")) continue;
        out.push_back(r["call"].get<std::string>());
    }
    return out;
}

int AdsGameFixture::CountCalls(const std::string& call) const {
    int n = 0;
    for (const auto& r : Records("ads")) n += r["call"] == call ? 1 : 0;
    return n;
}

std::vector<std::string> AdsGameFixture::Logged() const {
    std::vector<std::string> out;
    for (const auto& r : Records("log")) out.push_back(r["message"].get<std::string>());
    return out;
}

bool AdsGameFixture::WasLogged(const std::string& message) const {
    // Frame 0 is a valid answer, so only -1 means not logged.
    return FrameLogged(message) >= 0;
}

std::int64_t AdsGameFixture::FrameLogged(const std::string& message) const {
    for (const auto& r : Records("log")) {
        if (r["message"] == message) return r["frame"].get<std::int64_t>();
    }
    return -1;
}

std::int64_t AdsGameFixture::FrameOfCall(const std::string& call) const {
    for (const auto& r : Records("ads")) {
        if (r["call"] == call) return r["frame"].get<std::int64_t>();
    }
    return -1;
}

void AdsGameFixture::ClearRecords() {
    // Both lists are cleared together to keep their indexes matching.
    records_.clear();
    threads_.clear();
}

}  // namespace adsgame
