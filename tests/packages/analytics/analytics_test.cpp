/*
 * Tests the dependency check, the collection and session settings, and how the configuration is
 * read. Each runtime test builds a Rig, which collects the analytics trace and steps frames by
 * hand. On the simulated clock a check advances only with those frames; with realClock it finishes
 * on a thread of its own and posts its result to the main thread's queue, which the next frame
 * runs. In both cases continuations run inside a frame.
 */
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "packages/analytics/Analytics.h"

namespace {

using namespace pkg::analytics;
using namespace std::chrono_literals;

// A runtime with only analytics on it; the `analytics` trace records are collected as "call[ detail]".
struct Rig {
    engine::Runtime rt{engine::RuntimeOptions{}};
    // Owned by rt, which took the module over; valid only as long as the rig lives.
    Analytics* analytics = nullptr;
    std::vector<std::string> trace;

    explicit Rig(AnalyticsConfig config) {
        // Set before the module is added, so anything analytics traces while being added is
        // collected as well.
        rt.GetTrace().SetObserver([this](const nlohmann::ordered_json& line) {
            if (line["type"] != "analytics") return;
            std::string entry = line["call"].get<std::string>();
            // Only records with a status get a second word, as in "OnDependencyCheckCompleted
            // Available".
            if (line.contains("status")) entry += " " + line["status"].get<std::string>();
            trace.push_back(entry);
        });
        analytics = &rt.AddModule(std::make_unique<Analytics>(rt, config));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60.0);
    }
};

TEST(AnalyticsTest, DependencyCheckReportsItsStatusOnTheMainThreadAfterItsLatency) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                    DependencyStatus::UnavailableUpdateRequired}) {
        SCOPED_TRACE(DependencyStatusName(status));
        AnalyticsConfig config;
        config.checkLatency = 0.5;
        Rig rig(config);
        rig.analytics->SetDependencyStatus(status);
        auto check = rig.analytics->CheckAndFixDependenciesAsync();
        std::int64_t ranAt = -1;
        // Starts as a status that is not among the three under test, so a continuation that never
        // ran cannot pass the comparison below.
        DependencyStatus seen = DependencyStatus::UnavailableOther;
        check->ContinueOnMainThread([&](DependencyStatus s) {
            EXPECT_EQ(engine::Runtime::CurrentOnThisThread(), &rig.rt);
            ranAt = rig.rt.Time().frameCount;
            seen = s;
        });
        // 30 frames of 1/60 s make up the 0.5 s latency, yet the check is still pending after
        // them; it completes in frame 31, and its continuation runs in that same frame.
        rig.Frames(30);
        EXPECT_FALSE(check->IsDone());
        EXPECT_EQ(check->Status(), DependencyStatus::UnavailableOther) << "the catch-all until it completes";
        // Empty, not UnavailableOther, until a check has completed.
        EXPECT_FALSE(rig.analytics->LastCheckStatus());
        rig.Frames(1);
        EXPECT_TRUE(check->IsDone());
        EXPECT_EQ(ranAt, 31);
        EXPECT_EQ(seen, status);
        EXPECT_EQ(rig.analytics->LastCheckStatus(), status);
        EXPECT_EQ(rig.trace, (std::vector<std::string>{
                                 "CheckAndFixDependencies",
                                 std::string("OnDependencyCheckCompleted ") + DependencyStatusName(status)}));
    }
}

TEST(AnalyticsTest, ContinuationAddedAfterCompletionRunsAtTheNextFrameNotInside) {
    Rig rig(AnalyticsConfig{});
    auto check = rig.analytics->CheckAndFixDependenciesAsync();
    // 20 frames are about 0.33 s, past the default latency of 0.2 s.
    rig.Frames(20);
    ASSERT_TRUE(check->IsDone());
    bool ran = false;
    check->ContinueOnMainThread([&](DependencyStatus s) {
        ran = true;
        EXPECT_EQ(s, DependencyStatus::Available);
    });
    // Even on a finished check the callback is queued, not called from within
    // ContinueOnMainThread, so callers need not expect re-entry.
    EXPECT_FALSE(ran);
    rig.Frames(1);
    EXPECT_TRUE(ran);
}

TEST(AnalyticsTest, RealClockCheckCompletesFromItsOwnThreadIntoTheMainThread) {
    AnalyticsConfig config;
    config.realClock = true;
    config.checkLatency = 0.01;
    config.dependencyStatus = DependencyStatus::UnavailableDisabled;
    Rig rig(config);
    auto check = rig.analytics->CheckAndFixDependenciesAsync();
    std::thread::id ranOn;
    check->ContinueOnMainThread([&](DependencyStatus) { ranOn = std::this_thread::get_id(); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits for the post without running a frame, so the check can be seen posted but not done.
    // The 10 s deadline turns a post that never comes into failed expectations instead of a hang.
    while (rig.rt.MainThread().Empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(check->IsDone()) << "posted by the check's thread, not yet run";
    rig.Frames(1);
    EXPECT_TRUE(check->IsDone());
    EXPECT_EQ(check->Status(), DependencyStatus::UnavailableDisabled);
    // A default thread id equals no running thread's, so this also fails if the continuation never
    // ran.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(AnalyticsTest, CollectionAndSessionTimeoutAreKeptAndTraced) {
    Rig rig(AnalyticsConfig{});
    EXPECT_FALSE(rig.analytics->CollectionEnabled()) << "off until the game turns it on";
    EXPECT_FALSE(rig.analytics->SessionTimeout());
    rig.analytics->SetAnalyticsCollectionEnabled(true);
    rig.analytics->SetSessionTimeoutDuration(30min);
    // Refused without a trace: the 30 minutes stay, and the list below holds one
    // SetSessionTimeoutDuration for two calls.
    rig.analytics->SetSessionTimeoutDuration(-5s);
    EXPECT_TRUE(rig.analytics->CollectionEnabled());
    EXPECT_EQ(rig.analytics->SessionTimeout(), std::chrono::seconds(1800)) << "a negative timeout is refused";
    EXPECT_EQ(rig.trace,
              (std::vector<std::string>{"SetAnalyticsCollectionEnabled", "SetSessionTimeoutDuration"}));
}

TEST(AnalyticsTest, ShutdownWithACheckRunningEndsItsThreadAndDropsIt) {
    // Declared outside the block so it outlives the rig and can be read after the shutdown.
    bool ran = false;
    {
        AnalyticsConfig config;
        config.realClock = true;
        // An hour, so the check cannot finish by itself; a shutdown that waited out the latency
        // would stall the test.
        config.checkLatency = 3600;
        Rig rig(config);
        rig.analytics->CheckAndFixDependenciesAsync()->ContinueOnMainThread(
            [&](DependencyStatus) { ran = true; });
        rig.Frames(2);
    }
    EXPECT_FALSE(ran);
}

TEST(AnalyticsConfigTest, SettingsChooseTheStatusAndBadValuesAreReported) {
    engine::Settings settings;
    settings.Set("ANALYTICS_DEPENDENCY_STATUS", "UnavailablePermission");
    // Below the range 0 to 86400, so the default of 0.2 is kept and an error added, while the
    // valid status is still taken.
    settings.Set("ANALYTICS_CHECK_LATENCY_S", "-1");
    std::vector<std::string> errors;
    AnalyticsConfig config = ReadAnalyticsConfig(settings, errors);
    EXPECT_EQ(config.dependencyStatus, DependencyStatus::UnavailablePermission);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ANALYTICS_CHECK_LATENCY_S: '-1' is not a number from 0 to 86400; keeping 0.2");

    // The bad latency is still in the settings, so the second read reports two errors, the status
    // first; an unknown status falls back to Available.
    settings.Set("ANALYTICS_DEPENDENCY_STATUS", "Broken");
    errors.clear();
    config = ReadAnalyticsConfig(settings, errors);
    EXPECT_EQ(config.dependencyStatus, DependencyStatus::Available);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(
        errors[0].starts_with("ANALYTICS_DEPENDENCY_STATUS: unknown status 'Broken' (expected Available,"))
        << errors[0];
}

}  // namespace
