#pragma once
// Work that other threads (ad network, analytics, downloads) post for the main thread; the runtime
// runs it at the next frame, before Update.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }
    // Runs everything posted before this call; work posted meanwhile waits for the next drain.
    void Drain() {
        {
            std::lock_guard lock(mutex_);
            running_.swap(pending_);
        }
        for (auto& work : running_) work();
        running_.clear();
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
