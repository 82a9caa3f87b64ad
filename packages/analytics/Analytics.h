#pragma once
// The analytics SDK the game starts at launch, over a local provider: it checks its dependencies in
// the background (the check's result and latency are settings, so tests and scripts can make every
// path happen), and keeps whether data collection is enabled and the session timeout. Its state is
// readable by tests and each call and completion is traced as an `analytics` record {call, ...}.
//
// Threads: the check runs on a thread of its own and posts its completion to the main-thread queue, so
// continuations run on the main thread at the next frame. On the simulated clock (the default) the
// latency is counted in the runtime's real time and the frame that reaches it waits for the post, so a
// seeded run repeats exactly; on the real clock the thread sleeps on the wall clock.
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "packages/analytics/DependencyCheck.h"

namespace pkg::analytics {

struct AnalyticsConfig {
    DependencyStatus dependencyStatus = DependencyStatus::Available;  // ANALYTICS_DEPENDENCY_STATUS
    double checkLatency = 0.2;                                        // ANALYTICS_CHECK_LATENCY_S
    bool realClock = false;                                           // ANALYTICS_CLOCK: simulated | real
};

// Reads the ANALYTICS_* settings over the defaults; a bad value keeps its default and adds a line naming
// the setting, the value and what was expected to `errors`.
AnalyticsConfig ReadAnalyticsConfig(const engine::Settings& settings, std::vector<std::string>& errors);

class Analytics final : public engine::RuntimeModule {
  public:
    Analytics(engine::Runtime& runtime, AnalyticsConfig config);
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Starts a check (and fix) of the SDK's dependencies; it completes after the check latency with the
    // status the provider is set to report.
    std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync();
    // Turns data collection on or off. Collection is off until the game turns it on.
    void SetAnalyticsCollectionEnabled(bool enabled);
    // Sets how long a session lasts without activity.
    void SetSessionTimeoutDuration(std::chrono::seconds timeout);

    bool CollectionEnabled() const { return collectionEnabled_; }
    // The timeout the game set; nullopt while it has set none.
    std::optional<std::chrono::seconds> SessionTimeout() const { return sessionTimeout_; }
    // What checks started from now on will report (tests, scripts).
    void SetDependencyStatus(DependencyStatus status) { config_.dependencyStatus = status; }
    // The last completed check's status; nullopt before one completes.
    std::optional<DependencyStatus> LastCheckStatus() const { return lastStatus_; }
    int ChecksStarted() const { return checksStarted_; }

    // Simulated clock: releases the checks whose latency has passed.
    void OnFrame(engine::FramePhase phase) override;
    // Ends the checks still running; their continuations never run.
    void OnShutdown() override;

  private:
    friend class DependencyCheck;
    struct Worker {
        std::thread thread;
        std::mutex mutex;
        std::condition_variable wake;
        bool release = false;  // simulated clock: the latency has passed
        bool stop = false;
        bool finished = false;  // the completion is posted
        double due = 0;         // simulated clock: runtime real time at which to release
    };

    void Finish(const std::shared_ptr<DependencyCheck>& check, DependencyStatus status);
    void StopWorkers();

    engine::Runtime& runtime_;
    AnalyticsConfig config_;
    bool collectionEnabled_ = false;
    std::optional<std::chrono::seconds> sessionTimeout_;
    std::optional<DependencyStatus> lastStatus_;
    int checksStarted_ = 0;
    std::vector<std::weak_ptr<DependencyCheck>> checks_;
    std::shared_ptr<const void> alive_;  // posted completions check it: the queue may outlive the module
    std::list<Worker> workers_;
};

// Adds the Analytics module, configured from the run's settings; bad settings are logged as errors and
// keep their defaults.
void InstallAnalytics(engine::Runtime& runtime);

}  // namespace pkg::analytics
