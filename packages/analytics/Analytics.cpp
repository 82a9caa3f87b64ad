// Approach: each check gets a thread of its own that waits out the latency and then posts the
// completion to the main-thread queue, as a platform SDK's background task would. On the real clock the
// thread sleeps on the wall clock. On the simulated clock it waits to be released: the frame whose
// runtime real time reaches the due time releases it and joins it, so the completion is queued before
// the next frame drains the queue, whatever the machine's speed.
#include "packages/analytics/Analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace pkg::analytics {

namespace {

// The result is a view into the caller's text, so it must not outlive that text. The cast to
// unsigned char is needed because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

// Each setting is handled on its own: a bad one adds an error and leaves its default, and the
// others are still read. A setting that is absent adds no error.
AnalyticsConfig ReadAnalyticsConfig(const engine::Settings& settings, std::vector<std::string>& errors) {
    AnalyticsConfig config;
    if (auto text = settings.Find("ANALYTICS_DEPENDENCY_STATUS")) {
        if (auto status = ParseDependencyStatus(Trim(*text))) {
            config.dependencyStatus = *status;
        } else {
            errors.push_back(fmt::format(
                "ANALYTICS_DEPENDENCY_STATUS: unknown status '{}' (expected Available, UnavailableDisabled, "
                "UnavailableInvalid, UnavailableMissing, UnavailablePermission, UnavailableUpdateRequired, "
                "UnavailableUpdating or UnavailableOther); keeping Available",
                *text));
        }
    }
    if (auto text = settings.Find("ANALYTICS_CHECK_LATENCY_S")) {
        const std::string_view t = Trim(*text);
        double value = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        // from_chars stops at the first character it can't use, so the end check rejects text such
        // as "0.5s", where it would stop at the s. It also accepts "inf" and "nan", which isfinite
        // turns away. Zero and 86400 themselves pass.
        if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value) || value < 0 ||
            value > 86400) {
            errors.push_back(
                fmt::format("ANALYTICS_CHECK_LATENCY_S: '{}' is not a number from 0 to 86400; keeping {}",
                            *text, config.checkLatency));
        } else {
            config.checkLatency = value;
        }
    }
    if (auto text = settings.Find("ANALYTICS_CLOCK")) {
        std::string c(Trim(*text));
        std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (c == "real" || c == "simulated") {
            config.realClock = c == "real";
        } else {
            errors.push_back(
                fmt::format("ANALYTICS_CLOCK: '{}' is neither simulated nor real; keeping simulated", *text));
        }
    }
    return config;
}

// Only the lifetime of alive_ matters, not the int it holds: completions keep a weak_ptr to it,
// which expires when the module is destroyed.
Analytics::Analytics(engine::Runtime& runtime, AnalyticsConfig config)
    : runtime_(runtime), config_(config), alive_(std::make_shared<int>(0)) {}

// Workers are joined first because their threads use the Worker entries this object owns. Callers
// may still hold checks, so the back pointer is cleared to keep ContinueOnMainThread from reaching
// the runtime through a module that has gone.
Analytics::~Analytics() {
    StopWorkers();
    for (auto& weak : checks_) {
        if (auto check = weak.lock()) check->analytics_ = nullptr;
    }
}

std::shared_ptr<DependencyCheck> Analytics::CheckAndFixDependenciesAsync() {
    std::shared_ptr<DependencyCheck> check(new DependencyCheck(*this));
    std::erase_if(checks_, [](const auto& w) { return w.expired(); });
    checks_.push_back(check);
    ++checksStarted_;
    runtime_.GetTrace().Record("analytics", {{"call", "CheckAndFixDependencies"}});

    // The thread keeps a reference to its Worker, which works because std::list never moves its
    // elements when others are added or erased.
    Worker& worker = workers_.emplace_back();
    worker.due = runtime_.Time().unscaledTime + config_.checkLatency;
    // The status is copied now, so a later SetDependencyStatus changes only checks started after
    // it.
    const DependencyStatus status = config_.dependencyStatus;
    const bool realClock = config_.realClock;
    const auto latency = std::chrono::duration<double>(config_.checkLatency);
    engine::MainThreadQueue& mainThread = runtime_.MainThread();
    std::weak_ptr<const void> alive = alive_;
    worker.thread = std::thread([&worker, &mainThread, realClock, latency, status, check, alive, this] {
        {
            std::unique_lock lock(worker.mutex);
            if (realClock) {
                worker.wake.wait_for(lock, latency, [&] { return worker.stop; });
            } else {
                worker.wake.wait(lock, [&] { return worker.release || worker.stop; });
            }
            if (worker.stop) return;
        }
        mainThread.Post([this, alive, check, status] {
            if (!alive.expired()) Finish(check, status);
        });
        std::lock_guard lock(worker.mutex);
        // Set only after the post, so on the real clock OnFrame joins a thread that has nothing
        // left to do but return.
        worker.finished = true;
    });
    return check;
}

// Runs on the main thread. The status is stored and traced before Complete, so continuations
// already see it in LastCheckStatus and their own trace records come after this one.
void Analytics::Finish(const std::shared_ptr<DependencyCheck>& check, DependencyStatus status) {
    lastStatus_ = status;
    runtime_.GetTrace().Record(
        "analytics", {{"call", "OnDependencyCheckCompleted"}, {"status", DependencyStatusName(status)}});
    check->Complete(status);
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    runtime_.GetTrace().Record("analytics",
                               {{"call", "SetAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

void Analytics::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    // Zero is accepted; a refused value leaves no trace record.
    if (timeout.count() < 0) {
        engine::Log::Error("analytics: a session timeout of {} s is negative; keeping the current one",
                           timeout.count());
        return;
    }
    sessionTimeout_ = timeout;
    runtime_.GetTrace().Record("analytics",
                               {{"call", "SetSessionTimeoutDuration"}, {"seconds", timeout.count()}});
}

void Analytics::OnFrame(engine::FramePhase phase) {
    if (phase != engine::FramePhase::EndOfFrame || workers_.empty()) return;
    const double now = runtime_.Time().unscaledTime;
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!config_.realClock) {
            if (now + engine::kTimeEpsilon < it->due) {
                ++it;
                continue;
            }
            {
                std::lock_guard lock(it->mutex);
                it->release = true;
            }
            it->wake.notify_all();
        } else {
            // On the real clock a worker is joined once it has posted, never waited for.
            std::lock_guard lock(it->mutex);
            if (!it->finished) {
                ++it;
                continue;
            }
        }
        // Joining must come before the erase: destroying a std::thread that is still joinable ends
        // the program. The lock above has been released by now, so the worker can take it to set
        // finished.
        if (it->thread.joinable()) it->thread.join();
        it = workers_.erase(it);
    }
}

void Analytics::OnShutdown() {
    StopWorkers();
}

// All workers are told to stop before any is joined, so they wind down together rather than one
// after another. The list ends empty, which makes a second call, from the destructor after
// OnShutdown, do nothing.
void Analytics::StopWorkers() {
    for (Worker& worker : workers_) {
        {
            std::lock_guard lock(worker.mutex);
            worker.stop = true;
        }
        worker.wake.notify_all();
    }
    for (Worker& worker : workers_) {
        if (worker.thread.joinable()) worker.thread.join();
    }
    workers_.clear();
}

void InstallAnalytics(engine::Runtime& runtime) {
    std::vector<std::string> errors;
    AnalyticsConfig config = ReadAnalyticsConfig(runtime.settings(), errors);
    for (const auto& error : errors) engine::Log::Error("analytics settings: {}", error);
    runtime.AddModule(std::make_unique<Analytics>(runtime, config));
}

}  // namespace pkg::analytics
