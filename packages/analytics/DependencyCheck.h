#pragma once
// One run of the analytics SDK's dependency check, as the main thread sees it: pending, then done with
// a status. Timed tasks can wait for it (engine::WaitFor) or hand it a continuation.
#include <functional>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "packages/analytics/DependencyStatus.h"

namespace pkg::analytics {

class Analytics;

class DependencyCheck final : public engine::AsyncOperation {
  public:
    bool IsDone() const override { return done_; }
    // UnavailableOther until the check completes, then its result.
    DependencyStatus Status() const { return status_; }
    // Runs `continuation` on the main thread with the status when the check completes; when it already
    // has, at the next frame.
    void ContinueOnMainThread(std::function<void(DependencyStatus)> continuation);

  private:
    friend class Analytics;
    explicit DependencyCheck(Analytics& analytics) : analytics_(&analytics) {}
    void Complete(DependencyStatus status);

    Analytics* analytics_;  // null once the module has gone
    bool done_ = false;
    DependencyStatus status_ = DependencyStatus::UnavailableOther;
    std::vector<std::function<void(DependencyStatus)>> continuations_;
};

}  // namespace pkg::analytics
