#include "packages/analytics/DependencyCheck.h"

#include "packages/analytics/Analytics.h"

namespace pkg::analytics {

void DependencyCheck::ContinueOnMainThread(std::function<void(DependencyStatus)> continuation) {
    if (!continuation) return;
    if (!done_) {
        continuations_.push_back(std::move(continuation));
        return;
    }
    if (!analytics_) return;
    // Already complete: still a continuation, never a call back into the caller's own frame.
    analytics_->runtime_.MainThread().Post(
        [continuation = std::move(continuation), status = status_] { continuation(status); });
}

void DependencyCheck::Complete(DependencyStatus status) {
    done_ = true;
    status_ = status;
    auto continuations = std::move(continuations_);
    continuations_.clear();
    for (auto& continuation : continuations) continuation(status);
}

}  // namespace pkg::analytics
