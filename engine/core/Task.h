#pragma once
// Timed tasks: C++20 coroutines that a component starts and the runtime resumes on later frames.
//
//   engine::Task Door::OpenLater() {
//       co_await engine::WaitSeconds(2);   // game time, stands still at time scale 0
//       Open();
//   }
//   StartCoroutine("openLater", OpenLater());
//
// A task's code before its first wait runs inside StartCoroutine. A task may co_await another Task;
// the inner one runs to completion first. No wait ever resumes in the frame it was started in.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Task {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended task waits for.
struct WaitRequest {
    enum class Kind { NextFrame, GameTime, RealTime, Predicate, Operation };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};

// Registers the wait with the task scheduler of the current runtime.
void SuspendCurrentTask(std::coroutine_handle<> handle, WaitRequest request);

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { SuspendCurrentTask(h, std::move(request)); }
    void await_resume() const noexcept {}
};

// Resume at the next frame.
inline WaitAwaiter NextFrame() {
    return {{WaitRequest::Kind::NextFrame, 0, {}, {}}};
}
// Resume once this many seconds of game time have passed.
inline WaitAwaiter WaitSeconds(double s) {
    return {{WaitRequest::Kind::GameTime, s, {}, {}}};
}
// Resume once this many seconds of real (unscaled) time have passed.
inline WaitAwaiter WaitRealSeconds(double s) {
    return {{WaitRequest::Kind::RealTime, s, {}, {}}};
}
// Resume at the first frame in which the predicate holds.
inline WaitAwaiter WaitUntil(std::function<bool()> p) {
    return {{WaitRequest::Kind::Predicate, 0, std::move(p), {}}};
}
// Resume at the first frame after the operation completed.
inline WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) {
    return {{WaitRequest::Kind::Operation, 0, {}, std::move(op)}};
}

}  // namespace engine
