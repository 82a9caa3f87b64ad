/*
 * Runs coroutine tasks for components, keeping one heap record per task until it finishes or is
 * stopped. Start runs a task at once; when it waits, SuspendCurrentTask leads back to Suspend,
 * which stores the handle and condition in the record current_ points to. ResumeDue later polls
 * the records and resumes those that are due. Compact erases dead records only while no resume is
 * on the stack, since outer calls still hold indices and references.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Swallowing the exception lets the coroutine reach its final suspend, so a task awaiting this one
// resumes as if it had ended normally.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("timed task failed: {}", e.what());
    } catch (...) {
        Log::Error("timed task failed with an unknown exception");
    }
}

void SuspendCurrentTask(std::coroutine_handle<> handle, WaitRequest request) {
    Runtime::Current().Tasks().Suspend(handle, std::move(request));
}

TaskScheduler::~TaskScheduler() {
    Clear();
}

void TaskScheduler::Start(Component* owner, std::string name, Task task) {
    if (!task.Valid()) return;
    auto record = std::make_unique<Record>();
    record->owner = owner;
    record->name = std::move(name);
    // Takes over the coroutine frame, which the Task destructor would otherwise destroy.
    record->root = task.Release();
    record->resumePoint = record->root;
    Record& r = *record;
    records_.push_back(std::move(record));
    Run(r);
}

void TaskScheduler::Run(Record& r) {
    // A running task may start another, which runs nested in here; restoring current_ gives later
    // waits back to the outer task.
    Record* saved = current_;
    current_ = &r;
    r.running = true;
    ++resumeDepth_;
    r.resumePoint.resume();
    --resumeDepth_;
    r.running = false;
    current_ = saved;
    if (r.dead || r.root.done()) Kill(r);
    if (resumeDepth_ == 0) Compact();
}

void TaskScheduler::Suspend(std::coroutine_handle<> handle, WaitRequest request) {
    if (!current_) {
        Log::Error("a timed task waited outside the task scheduler; it will not resume");
        return;
    }
    Record& r = *current_;
    // With nested awaits this is the innermost coroutine, while root stays the outermost.
    r.resumePoint = handle;
    r.waitFrame = time_.frameCount;
    if (request.kind == WaitRequest::Kind::GameTime) r.dueTime = time_.time + request.seconds;
    if (request.kind == WaitRequest::Kind::RealTime) r.dueTime = time_.unscaledTime + request.seconds;
    r.wait = std::move(request);
}

bool TaskScheduler::IsDue(const Record& r) const {
    // A wait begun in frame 10 is due in frame 11 at the earliest, even for zero seconds.
    if (r.dead || r.running || time_.frameCount <= r.waitFrame) return false;
    switch (r.wait.kind) {
        case WaitRequest::Kind::NextFrame:
            return true;
        case WaitRequest::Kind::GameTime:
            return time_.time + kTimeEpsilon >= r.dueTime;
        case WaitRequest::Kind::RealTime:
            return time_.unscaledTime + kTimeEpsilon >= r.dueTime;
        case WaitRequest::Kind::Predicate:
            return !r.wait.predicate || r.wait.predicate();
        case WaitRequest::Kind::Operation:
            return !r.wait.operation || r.wait.operation->IsDone();
    }
    return false;
}

void TaskScheduler::ResumeDue() {
    ++resumeDepth_;
    // Tasks started during the loop land beyond n and are not polled in this pass.
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        if (IsDue(r)) Run(r);
    }
    --resumeDepth_;
    Compact();
}

void TaskScheduler::Kill(Record& r) {
    // A coroutine must not be destroyed while executing, so a task stopping itself is only marked;
    // Run calls Kill again afterwards.
    if (r.running) {
        r.dead = true;  // destroyed once it suspends
        return;
    }
    if (r.root) {
        // Clearing root first keeps destructors that re-enter Stop from destroying the frame
        // twice. Inner tasks held in that frame go with it.
        auto root = std::exchange(r.root, {});
        r.dead = true;
        root.destroy();
    }
    r.dead = true;
}

void TaskScheduler::Stop(const Component* owner, std::string_view name) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (!r.dead && r.owner == owner && r.name == name) Kill(r);
    }
    if (resumeDepth_ == 0) Compact();
}

void TaskScheduler::StopAll(const Component* owner) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (!r.dead && r.owner == owner) Kill(r);
    }
    if (resumeDepth_ == 0) Compact();
}

std::size_t TaskScheduler::Count(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const auto& r) {
        return !r->dead && (owner == nullptr || r->owner == owner);
    }));
}

void TaskScheduler::Compact() {
    std::erase_if(records_, [](const auto& r) { return r->dead && !r->running; });
}

void TaskScheduler::Clear() {
    for (auto& r : records_) {
        r->running = false;
        Kill(*r);
    }
    records_.clear();
}

}  // namespace engine
