// Approach: jobs wait in a map ordered by (due time, submission order), so equal due times keep the
// order they were scheduled in. On the real clock the thread sleeps until the first due time or a new
// job. On the simulated clock it runs nothing until the main thread moves the target forward, then runs
// every job due by the target, in order, jobs scheduled meanwhile included, and reports back. The main
// thread waits for that report (and skips the round trip when nothing is due), so a frame's callbacks
// are all posted before the next frame drains the main-thread queue and a seeded run repeats exactly.
#include "packages/ads_sdk/NetworkThread.h"

#include "engine/core/Time.h"

namespace pkg::ads_sdk {

NetworkThread::NetworkThread(AdsClock clock) : clock_(clock), thread_([this] { Run(); }) {}

NetworkThread::~NetworkThread() {
    Stop();
}

void NetworkThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    advanced_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void NetworkThread::Schedule(double due, std::uint64_t token, Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        jobs_.emplace(Key{due, nextSequence_++}, Pending{token, std::move(job)});
    }
    wake_.notify_all();
}

std::size_t NetworkThread::Cancel(std::uint64_t token) {
    std::lock_guard lock(mutex_);
    return std::erase_if(jobs_, [token](const auto& entry) { return entry.second.token == token; });
}

void NetworkThread::AdvanceTo(double now) {
    if (clock_ != AdsClock::Simulated) return;
    std::unique_lock lock(mutex_);
    if (stop_ || now <= reached_) return;
    // Most frames have nothing due: move the clock without waking the thread (it is idle, waiting for a
    // target beyond what it reached, since the last advance returned only once it was).
    if (jobs_.empty() || jobs_.begin()->first.first > now + engine::kTimeEpsilon) {
        target_ = reached_ = now;
        return;
    }
    target_ = now;
    wake_.notify_all();
    advanced_.wait(lock, [&] { return stop_ || reached_ >= now; });
}

double NetworkThread::RealNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void NetworkThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const bool simulated = clock_ == AdsClock::Simulated;
        const double now = simulated ? target_ : RealNow();
        if (!jobs_.empty() && jobs_.begin()->first.first <= now + engine::kTimeEpsilon) {
            auto node = jobs_.extract(jobs_.begin());
            const double runAt = simulated ? node.key().first : now;
            lock.unlock();
            node.mapped().job(runAt);
            lock.lock();
            continue;
        }
        if (simulated) {
            if (reached_ < target_) {
                reached_ = target_;
                advanced_.notify_all();
            }
            wake_.wait(lock, [&] { return stop_ || target_ > reached_; });
        } else if (jobs_.empty()) {
            wake_.wait(lock);
        } else {
            const double wait = jobs_.begin()->first.first - now;
            wake_.wait_for(lock, std::chrono::duration<double>(wait));
        }
    }
}

}  // namespace pkg::ads_sdk
