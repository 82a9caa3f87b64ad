#pragma once
// The simulated ad network's own thread: it runs timed jobs (a load answered, a show ending) in due
// order, and the jobs hand their callbacks to the main thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "packages/ads_sdk/AdsConfig.h"

namespace pkg::ads_sdk {

class NetworkThread {
  public:
    // A job gets the network clock's reading when it runs (on the simulated clock: its due time).
    using Job = std::function<void(double now)>;

    explicit NetworkThread(AdsClock clock);
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    AdsClock Clock() const { return clock_; }
    // Runs `job` on the network thread once the clock reaches `due`. Jobs share a `token` so that they
    // can be cancelled together. Callable from any thread, jobs included.
    void Schedule(double due, std::uint64_t token, Job job);
    // Drops the pending jobs of `token` and returns how many there were; a job already running is not
    // stopped.
    std::size_t Cancel(std::uint64_t token);
    // Simulated clock: runs every job due by `now` (those they schedule included) and returns once they
    // have run, so whatever they posted is queued before the caller goes on. Does nothing on the real clock.
    void AdvanceTo(double now);
    // Seconds on the real clock since the thread started.
    double RealNow() const;
    // Ends the thread after the job it is running; pending jobs are dropped.
    void Stop();

  private:
    struct Pending {
        std::uint64_t token;
        Job job;
    };
    using Key = std::pair<double, std::uint64_t>;  // due time, then submission order

    void Run();

    const AdsClock clock_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the network thread: new job, new target, stop
    std::condition_variable advanced_;  // AdvanceTo: the target was reached
    std::map<Key, Pending> jobs_;
    std::uint64_t nextSequence_ = 0;
    double target_ = 0;   // simulated clock: run jobs due by this
    double reached_ = 0;  // simulated clock: every job due by this has run
    bool stop_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace pkg::ads_sdk
