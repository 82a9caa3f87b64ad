#pragma once
// A whole game runtime for the ads tests, set up as the host does, with the ad unit ids and a quick
// simulated ad network in its settings (loads answer in 1 s, full-screen ads close by themselves after
// 2 s), an empty menu scene, and every trace record collected with the thread that wrote it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "packages/ads_sdk/AdsSdk.h"

namespace adsgame {

class AdsGameFixture : public ::testing::Test {
  protected:
    AdsGameFixture();
    ~AdsGameFixture() override;

    // A fresh runtime: the default ads settings with `overrides` on top, the store in `dataDir` (in
    // memory when empty), and an empty active scene "Menu". Without `packages` the runtime has no ads
    // SDK, analytics or dialogs.
    void Start(const std::map<std::string, std::string>& overrides = {},
               const std::filesystem::path& dataDir = {}, bool packages = true);
    void Shutdown();
    engine::Runtime& rt() { return *runtime_; }
    engine::Scene& menu() { return *menu_; }
    pkg::ads_sdk::AdsSdk& sdk() { return rt().Get<pkg::ads_sdk::AdsSdk>(); }

    void Frames(int n);
    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void Seconds(double seconds);

    // Trace records of one type, in order.
    std::vector<nlohmann::ordered_json> Records(const std::string& type) const;
    // The calls the game made into the ads managers, without the SDK's and the handlers' records.
    std::vector<std::string> GameCalls() const;
    // The SDK callbacks the managers handled (`ads` records whose call is a manager's handler).
    std::vector<std::string> Handled() const;
    // How many `ads` records have this call.
    int CountCalls(const std::string& call) const;
    // The log messages so far, in order.
    std::vector<std::string> Logged() const;
    bool WasLogged(const std::string& message) const;
    // The frame of the first log record with this message, or -1.
    std::int64_t FrameLogged(const std::string& message) const;
    // The frame of the first `ads` record with this call, or -1.
    std::int64_t FrameOfCall(const std::string& call) const;
    // The thread that wrote each record, parallel to every record.
    const std::vector<std::thread::id>& RecordThreads() const { return threads_; }
    const std::vector<nlohmann::ordered_json>& AllRecords() const { return records_; }
    void ClearRecords();

    static constexpr double kDt = 1.0 / 60.0;
    static constexpr const char* kBanner = "banner-unit";
    static constexpr const char* kBigBanner = "big-banner-unit";
    static constexpr const char* kFullScreen = "fullscreen-unit";
    static constexpr const char* kOpenAds = "app-open-unit";
    static constexpr const char* kRewarded = "rewarded-unit";
    static constexpr const char* kAppUrl = "https://store.example.com/apps/cellblock";

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Scene* menu_ = nullptr;
    std::vector<nlohmann::ordered_json> records_;
    std::vector<std::thread::id> threads_;
};

}  // namespace adsgame
