#pragma once
// Input as the host feeds it each frame: named axes and buttons (held), pointer buttons and
// position, and the pointer's horizontal drag "Mouse X". Down/up edges are derived per frame.
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/math/Vector.h"

namespace engine {

// What the host reports for one frame.
struct InputFrame {
    std::unordered_map<std::string, float> axes;    // e.g. "Horizontal", "Vertical", "Mouse X"
    std::unordered_set<std::string> buttonsHeld;    // e.g. "Interact", "Fire"
    std::array<bool, 2> pointerHeld{false, false};  // primary, secondary
    Vector2 pointerPosition;                        // reference-canvas pixels, origin bottom-left
};

class Input {
public:
    // Called by the runtime at step 4 with the host's frame.
    void BeginFrame(const InputFrame& frame);

    float GetAxis(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return current_.pointerPosition; }

private:
    InputFrame current_;
    InputFrame previous_;
};

}  // namespace engine
