#pragma once
// Input as the host feeds it each frame: named axes and buttons (held), pointer buttons and
// position, the pointer's horizontal drag "Mouse X", the fingers on the screen and the device the
// player uses. Down/up edges are derived per frame. On-screen controls (a touch stick) add to it
// through the virtual axes and buttons, which count from the next frame on.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math/Vector.h"

namespace engine {

// The device the player used last; the game shows the controls and hints of that one.
enum class InputDevice { KeyboardMouse, Gamepad, Touch };

// One finger on the screen.
struct TouchPoint {
    std::int64_t id = 0;
    Vector2 position;  // reference-canvas pixels, origin bottom-left
};

// What the host reports for one frame.
struct InputFrame {
    std::unordered_map<std::string, float> axes;    // e.g. "Horizontal", "Vertical", "Aim X", "Mouse X"
    std::unordered_set<std::string> buttonsHeld;    // e.g. "Interact", "Fire"
    std::array<bool, 2> pointerHeld{false, false};  // primary, secondary
    Vector2 pointerPosition;                        // reference-canvas pixels, origin bottom-left
    // The character aims at the pointer (a mouse in the level).
    bool pointerAims = false;
    // The level's view in canvas pixels: the canvas and, in a window of another shape, the bars
    // beside it, which show more of the level. The canvas sits in its middle.
    Vector2 worldViewport{1280, 720};
    std::vector<TouchPoint> touches;
    InputDevice device = InputDevice::KeyboardMouse;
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
    bool pointerAims() const { return current_.pointerAims; }
    Vector2 worldViewport() const { return current_.worldViewport; }
    const std::vector<TouchPoint>& touches() const { return current_.touches; }
    InputDevice device() const { return current_.device; }

    // An on-screen control's axis or held button, merged into every frame until changed: an axis
    // wins over the host's when it is further from zero; 0 or false withdraws it.
    void SetVirtualAxis(const std::string& name, float value);
    void SetVirtualButton(const std::string& name, bool held);

  private:
    InputFrame current_;
    InputFrame previous_;
    std::unordered_map<std::string, float> virtualAxes_;
    std::unordered_set<std::string> virtualButtons_;
};

}  // namespace engine
