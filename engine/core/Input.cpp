/*
 * Holds the current and the previous frame of input and answers queries from them; button edges
 * come from comparing the two. BeginFrame has to run once per frame, since a second call with the
 * same input would make both frames alike and lose the edges. The virtual setters change only
 * their own tables, which BeginFrame merges in.
 */
#include "engine/core/Input.h"

#include <cmath>

namespace engine {

void Input::BeginFrame(const InputFrame& frame) {
    previous_ = std::move(current_);
    current_ = frame;
    // operator[] adds a missing axis as 0, so a virtual value gets through without a host one.
    // Host 0.3 and virtual -0.8 give -0.8; equal magnitudes leave the host's.
    for (const auto& [name, value] : virtualAxes_) {
        float& axis = current_.axes[name];
        if (std::fabs(value) > std::fabs(axis)) axis = value;
    }
    current_.buttonsHeld.insert(virtualButtons_.begin(), virtualButtons_.end());
}

void Input::SetVirtualAxis(const std::string& name, float value) {
    if (value == 0 || !std::isfinite(value))
        virtualAxes_.erase(name);
    else
        virtualAxes_[name] = value;
}

void Input::SetVirtualButton(const std::string& name, bool held) {
    if (held)
        virtualButtons_.insert(name);
    else
        virtualButtons_.erase(name);
}

float Input::GetAxis(const std::string& name) const {
    auto it = current_.axes.find(name);
    return it == current_.axes.end() ? 0.0f : it->second;
}

bool Input::GetButton(const std::string& name) const {
    return current_.buttonsHeld.contains(name);
}
bool Input::GetButtonDown(const std::string& name) const {
    return current_.buttonsHeld.contains(name) && !previous_.buttonsHeld.contains(name);
}
bool Input::GetButtonUp(const std::string& name) const {
    return !current_.buttonsHeld.contains(name) && previous_.buttonsHeld.contains(name);
}

// A button number other than 0 or 1 counts as not held, so it yields no edges either.
static bool Held(const InputFrame& f, int b) {
    return b >= 0 && b < 2 && f.pointerHeld[static_cast<std::size_t>(b)];
}
bool Input::GetMouseButton(int b) const {
    return Held(current_, b);
}
bool Input::GetMouseButtonDown(int b) const {
    return Held(current_, b) && !Held(previous_, b);
}
bool Input::GetMouseButtonUp(int b) const {
    return !Held(current_, b) && Held(previous_, b);
}

}  // namespace engine
