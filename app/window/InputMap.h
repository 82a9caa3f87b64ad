#pragma once
// The window's controls: one table from device inputs (keys, mouse, game controller, fingers) to the
// game's input names, and the state that turns a stream of SDL events into one engine::InputFrame per
// frame. Everything comes from events, not from SDL's polled state, so events a test pushes drive the
// game exactly as a person's do. A press shorter than a frame still counts for that frame.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "app/window/CanvasView.h"
#include "engine/core/Input.h"

namespace app::window {

// What one device input drives.
struct InputAction {
    enum class Kind {
        Button,  // held while the input is: `name` in buttonsHeld
        Axis,    // held while the input is: adds `sign` to the axis `name`
        Step,    // each press adds `sign` to the axis `name` (the zoom's notches)
    };
    Kind kind;
    const char* name;
    float sign = 1;
};

struct KeyBinding {
    SDL_Scancode key;
    InputAction action;
};
struct PadButtonBinding {
    SDL_GameControllerButton button;
    InputAction action;
};
// A stick or trigger: `sign` turns SDL's axis (y down) into the game's (y up). A trigger past half
// way holds `name` as a button.
struct PadAxisBinding {
    SDL_GameControllerAxis axis;
    InputAction action;
};

// Where window points lie on the canvas, for the window's current size.
struct WindowMapping {
    CanvasView view{1280, 720};
    float pointsToPixelsX = 1, pointsToPixelsY = 1;  // window points to renderer pixels (high-DPI)
    float widthPoints = 1280, heightPoints = 720;

    static WindowMapping Of(SDL_Window* window, SDL_Renderer* renderer);
    engine::Vector2 PointToCanvas(float x, float y) const;
};

class InputMap {
  public:
    InputMap() = default;
    InputMap(const InputMap&) = delete;
    InputMap& operator=(const InputMap&) = delete;
    ~InputMap();

    // Takes one window event into the state (the overlay has had its chance first).
    void Handle(const SDL_Event& event, const WindowMapping& mapping);
    // This frame's input. In play (a level running, no panel holding it still) the left mouse button
    // also fires (unless it went down on a UI widget, `pointerOnWidget`), the mouse aims and A
    // interacts; out of play the arrows and the left stick walk the focus and A or Enter presses.
    engine::InputFrame Frame(bool inPlay, bool pointerOnWidget = false);

    engine::InputDevice device() const { return device_; }
    // The mouse pointer on the canvas.
    engine::Vector2 pointer() const { return pointer_; }
    // Whether the left button went down since the last Frame: only then does a widget under the
    // pointer matter to it.
    bool leftPressed() const { return mouseTapped_[0]; }

  private:
    void Use(engine::InputDevice device) { device_ = device; }
    void OpenController(int deviceIndex);

    std::set<SDL_Scancode> keysDown_, keysTapped_;
    std::set<SDL_GameControllerButton> padDown_, padTapped_;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> padAxes_{};
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<std::int64_t, engine::Vector2> fingers_, fingersLifted_;
    std::map<const char*, float> steps_;
    engine::Vector2 pointer_, lastFinger_;
    std::array<bool, 2> mouseDown_{}, mouseTapped_{};
    bool mouseSeen_ = false;
    bool pressOnWidget_ = false;  // the left button went down on a UI widget: it presses, not fires
    float dragX_ = 0;
    engine::InputDevice device_ = engine::InputDevice::KeyboardMouse;
};

}  // namespace app::window
