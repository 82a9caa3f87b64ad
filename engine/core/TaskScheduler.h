#pragma once
// Owns the running timed tasks of one runtime and resumes them at step 6 of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

class TaskScheduler {
  public:
    explicit TaskScheduler(const TimeState& time) : time_(time) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts `task` for `owner` and runs it up to its first wait before returning.
    void Start(Component* owner, std::string name, Task task);
    // Stops every task of `owner` started under `name`.
    void Stop(const Component* owner, std::string_view name);
    // Stops every task of `owner` (its object was destroyed or deactivated).
    void StopAll(const Component* owner);
    // Resumes every task whose wait is over; tasks started meanwhile wait for the next frame.
    void ResumeDue();
    // Number of live tasks, of one owner or of all.
    std::size_t Count(const Component* owner = nullptr) const;
    // Stops everything (runtime shutdown).
    void Clear();

    void Suspend(std::coroutine_handle<> handle, WaitRequest request);

  private:
    struct Record {
        Component* owner = nullptr;
        std::string name;
        Task::Handle root;
        std::coroutine_handle<> resumePoint;
        WaitRequest wait;
        std::int64_t waitFrame = 0;
        double dueTime = 0;
        bool running = false;
        bool dead = false;
    };
    bool IsDue(const Record& r) const;
    void Run(Record& r);
    void Kill(Record& r);
    void Compact();

    const TimeState& time_;
    std::vector<std::unique_ptr<Record>> records_;
    Record* current_ = nullptr;
    int resumeDepth_ = 0;
};

}  // namespace engine
