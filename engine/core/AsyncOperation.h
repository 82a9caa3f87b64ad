#pragma once
// Something that completes later (a scene load, a download), polled by timed tasks on the main thread.

namespace engine {

class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    // Whether the operation has completed; only ever read on the main thread.
    virtual bool IsDone() const = 0;
    // 0 to 1; operations that cannot tell report 0 until done, then 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

}  // namespace engine
