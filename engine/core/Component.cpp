/*
 * Forwards a component's transform and timed tasks to its owner and the current runtime, and turns
 * changes of the enabled flag into OnEnable and OnDisable only while the owner is active and the
 * component not destroyed.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->activeInHierarchy() || IsDestroyed()) return;
    // enabledCalled_ changes before the hook runs, so a SetEnabled call made inside the hook sees
    // the new state.
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        if (!started_) Runtime::Current().QueueStart(*this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Task task) {
    StartCoroutine(std::string(), std::move(task));
}

void Component::StartCoroutine(std::string name, Task task) {
    if (IsDestroyed() || !owner_ || !owner_->activeInHierarchy()) return;  // tasks need an active object
    Runtime::Current().Tasks().Start(this, std::move(name), std::move(task));
}

void Component::StopCoroutine(std::string_view name) {
    Runtime::Current().Tasks().Stop(this, name);
}

void Component::StopAllCoroutines() {
    Runtime::Current().Tasks().StopAll(this);
}

}  // namespace engine
