#pragma once
// A runtime with only the ads SDK on it, frames at 1/60 s, and the `ads` trace records collected as
// "call unit" lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "packages/ads_sdk/AdsSdk.h"

namespace adstest {

class AdsFixture : public ::testing::Test {
  protected:
    AdsFixture() { engine::Log::SetConsoleLevel(engine::LogLevel::Error); }
    ~AdsFixture() override { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }

    // A fresh runtime whose SDK runs with `config`; ad handles kept from the previous one go inert.
    pkg::ads_sdk::AdsSdk& Make(pkg::ads_sdk::AdsConfig config, std::uint64_t seed = 7) {
        rt_.reset();
        engine::RuntimeOptions options;
        options.seed = seed;
        rt_ = std::make_unique<engine::Runtime>(std::move(options));
        rt_->GetTrace().SetObserver([this](const nlohmann::ordered_json& line) {
            if (line["type"] == "ads") calls.push_back(line["call"].get<std::string>());
        });
        ads_ = &rt_->AddModule(std::make_unique<pkg::ads_sdk::AdsSdk>(*rt_, std::move(config)));
        calls.clear();
        return *ads_;
    }

    engine::Runtime& rt() { return *rt_; }
    pkg::ads_sdk::AdsSdk& ads() { return *ads_; }
    std::int64_t Frame() const { return rt_->Time().frameCount; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt_->RunFrame(1.0 / 60.0);
    }

    // Config for the simulated clock with round numbers: loads take 1 s, shows 2 s.
    static pkg::ads_sdk::AdsConfig Quick() {
        pkg::ads_sdk::AdsConfig c;
        c.loadLatency = 1.0;
        c.showSeconds = 2.0;
        c.initLatency = 0.5;
        return c;
    }

    std::vector<std::string> calls;  // the `call` of each `ads` trace record, in order

  private:
    std::unique_ptr<engine::Runtime> rt_;
    pkg::ads_sdk::AdsSdk* ads_ = nullptr;
};

}  // namespace adstest
