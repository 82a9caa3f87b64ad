// AnalyticsManager's start-up against the analytics SDK's local provider, for each dependency status
// the device may report.
#include <chrono>
#include <string>

#include "game/ads/AnalyticsManager.h"
#include "game/ads/support/AdsGameFixture.h"
#include "packages/analytics/Analytics.h"

namespace {

using pkg::analytics::DependencyStatus;

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class AnalyticsManagerTest : public adsgame::AdsGameFixture {};

TEST_F(AnalyticsManagerTest, AvailableDependenciesEnableCollectionWithAThirtyMinuteTimeout) {
    Start();
    AnalyticsManager& manager = *AnalyticsManager::Instance();
    auto& analytics = rt().Get<pkg::analytics::Analytics>();
    EXPECT_EQ(analytics.ChecksStarted(), 1);
    // The status before the check completes is the same value a failed check can report, so the
    // status alone does not tell "pending" from "failed".
    EXPECT_EQ(manager.dependencyStatus, DependencyStatus::UnavailableOther) << "until the check completes";
    EXPECT_FALSE(manager.analyticsInitialized);

    // Longer than the 0.2 s the fixture sets for the dependency check.
    Seconds(0.3);
    EXPECT_EQ(manager.dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(manager.analyticsInitialized);
    EXPECT_TRUE(analytics.CollectionEnabled());
    EXPECT_EQ(analytics.SessionTimeout(), std::chrono::seconds(1800));
    EXPECT_TRUE(WasLogged("Enabling data collection."));
    EXPECT_TRUE(WasLogged("Set user properties."));
}

TEST_F(AnalyticsManagerTest, AnUnavailableStatusIsAnErrorNamingItAndAnalyticsStaysOff) {
    for (const char* status : {"UnavailableMissing", "UnavailableUpdateRequired", "UnavailableOther"}) {
        SCOPED_TRACE(status);
        // Each round starts a new runtime with empty records, so the manager has to be fetched
        // again and the count of checks below starts from zero.
        Start({{"ANALYTICS_DEPENDENCY_STATUS", status}});
        AnalyticsManager& manager = *AnalyticsManager::Instance();
        // Ten times the check's latency, which leaves room for a second attempt to show up in the
        // count.
        Seconds(2);
        EXPECT_EQ(pkg::analytics::DependencyStatusName(manager.dependencyStatus), std::string(status));
        EXPECT_FALSE(manager.analyticsInitialized);
        auto& analytics = rt().Get<pkg::analytics::Analytics>();
        EXPECT_FALSE(analytics.CollectionEnabled());
        EXPECT_FALSE(analytics.SessionTimeout());
        EXPECT_EQ(analytics.ChecksStarted(), 1) << "never retried";
        // The level matters here, and WasLogged compares the text alone, so the records are
        // searched directly. For UnavailableOther this line is also what proves that the check
        // completed, since the status had that value from the start.
        bool errorLine = false;
        for (const auto& r : Records("log")) {
            errorLine |=
                r["level"] == "error" &&
                r["message"] == std::string("Could not resolve all analytics dependencies: ") + status;
        }
        EXPECT_TRUE(errorLine);
    }
}

}  // namespace
