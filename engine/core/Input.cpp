/*
 * Answers input queries from two snapshots, the current frame and the one before, so that a press
 * or release shows as a difference between them.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::BeginFrame(const InputFrame& frame) {
    // The old frame must be saved before it is overwritten; a button held in both frames then
    // gives no edge.
    previous_ = std::move(current_);
    current_ = frame;
}

float Input::GetAxis(const std::string& name) const {
    auto it = current_.axes.find(name);
    return it == current_.axes.end() ? 0.0f : it->second;
}

bool Input::GetButton(const std::string& name) const { return current_.buttonsHeld.contains(name); }
bool Input::GetButtonDown(const std::string& name) const {
    return current_.buttonsHeld.contains(name) && !previous_.buttonsHeld.contains(name);
}
bool Input::GetButtonUp(const std::string& name) const {
    return !current_.buttonsHeld.contains(name) && previous_.buttonsHeld.contains(name);
}

// Indexes other than 0 and 1 read as not held.
static bool Held(const InputFrame& f, int b) { return b >= 0 && b < 2 && f.pointerHeld[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButton(int b) const { return Held(current_, b); }
bool Input::GetMouseButtonDown(int b) const { return Held(current_, b) && !Held(previous_, b); }
bool Input::GetMouseButtonUp(int b) const { return !Held(current_, b) && Held(previous_, b); }

}  // namespace engine
