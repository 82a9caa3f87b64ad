/*
 * Collects SDL events into held state and per-frame taps, then turns both into one input frame
 * through the binding tables. Handle must see a frame's events before Frame is called, because
 * Frame reads the taps, steps and drag and then clears them, while held keys, buttons, axes and
 * fingers live on until their own release events. The device used last is remembered and decides
 * whether fingers or the mouse supply the pointer. Controllers are opened and closed by the same
 * event stream.
 */
#include "app/window/InputMap.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Log.h"

namespace app::window {

namespace {

using Kind = InputAction::Kind;
constexpr InputAction Button(const char* name) {
    return {Kind::Button, name};
}
constexpr InputAction Axis(const char* name, float sign) {
    return {Kind::Axis, name, sign};
}
constexpr InputAction Step(const char* name, float sign) {
    return {Kind::Step, name, sign};
}

// Buttons carrying a KeyShortcut answer "Objectives", "Map" and "Cancel" (the objective panel, the
// level map and every back or close button); "Submit" and the "Focus" buttons walk the menus (engine/ui's
// focus).
constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_W, Axis("Vertical", 1)},     {SDL_SCANCODE_UP, Axis("Vertical", 1)},
    {SDL_SCANCODE_S, Axis("Vertical", -1)},    {SDL_SCANCODE_DOWN, Axis("Vertical", -1)},
    {SDL_SCANCODE_D, Axis("Horizontal", 1)},   {SDL_SCANCODE_RIGHT, Axis("Horizontal", 1)},
    {SDL_SCANCODE_A, Axis("Horizontal", -1)},  {SDL_SCANCODE_LEFT, Axis("Horizontal", -1)},
    {SDL_SCANCODE_LSHIFT, Button("Run")},      {SDL_SCANCODE_RSHIFT, Button("Run")},
    {SDL_SCANCODE_E, Button("Interact")},      {SDL_SCANCODE_SPACE, Button("Fire")},
    {SDL_SCANCODE_TAB, Button("Objectives")},  {SDL_SCANCODE_ESCAPE, Button("Cancel")},
    {SDL_SCANCODE_M, Button("Map")},           {SDL_SCANCODE_EQUALS, Step("Zoom", 1)},
    {SDL_SCANCODE_KP_PLUS, Step("Zoom", 1)},   {SDL_SCANCODE_MINUS, Step("Zoom", -1)},
    {SDL_SCANCODE_KP_MINUS, Step("Zoom", -1)},
};

// These hold both in play and out of it; Frame adds one of the two tables for A and the pad's
// arrows on top.
constexpr PadButtonBinding kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_B, Button("Cancel")},
    {SDL_CONTROLLER_BUTTON_START, Button("Objectives")},
    {SDL_CONTROLLER_BUTTON_BACK, Button("Map")},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Button("Run")},
};

constexpr PadAxisBinding kPadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, Axis("Horizontal", 1)}, {SDL_CONTROLLER_AXIS_LEFTY, Axis("Vertical", -1)},
    {SDL_CONTROLLER_AXIS_RIGHTX, Axis("Aim X", 1)},     {SDL_CONTROLLER_AXIS_RIGHTY, Axis("Aim Y", -1)},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Button("Fire")},
};

// In play A interacts and nothing walks the focus, so a tap on the pad's arrows cannot bring the HUD's
// buttons under A. Elsewhere (the menus, and the panels that hold a level still) the pad's arrows and
// the arrow keys walk the focus, A and Enter press the focused button, so no mouse is needed.
constexpr PadButtonBinding kPlayPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Button("Interact")},
};
constexpr PadButtonBinding kMenuPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Button("Submit")},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Button("Focus Up")},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Button("Focus Down")},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Button("Focus Left")},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Button("Focus Right")},
};
// The arrow keys are in kKeys as well, so out of play the up arrow drives "Vertical" and holds
// "Focus Up" in the same frame.
constexpr KeyBinding kMenuKeys[] = {
    {SDL_SCANCODE_UP, Button("Focus Up")},     {SDL_SCANCODE_DOWN, Button("Focus Down")},
    {SDL_SCANCODE_LEFT, Button("Focus Left")}, {SDL_SCANCODE_RIGHT, Button("Focus Right")},
    {SDL_SCANCODE_RETURN, Button("Submit")},   {SDL_SCANCODE_KP_ENTER, Button("Submit")},
};

// Out of play the left stick pushed this far walks the focus like the pad's arrows.
struct StickFocus {
    SDL_GameControllerAxis axis;
    // The direction in SDL's own terms, where up is negative, so it is the opposite of the sign
    // "Vertical" has in kPadAxes.
    float sign;
    const char* button;
};
constexpr StickFocus kStickFocus[] = {
    {SDL_CONTROLLER_AXIS_LEFTY, -1, "Focus Up"},
    {SDL_CONTROLLER_AXIS_LEFTY, 1, "Focus Down"},
    {SDL_CONTROLLER_AXIS_LEFTX, -1, "Focus Left"},
    {SDL_CONTROLLER_AXIS_LEFTX, 1, "Focus Right"},
};

// A resting stick is never quite centred.
constexpr float kDeadZone = 0.25f;
constexpr float kTriggerPressed = 0.5f;
// Well above the dead zone, so a slight push that already moves an axis does not yet move the
// focus.
constexpr float kStickFocusAt = 0.6f;

// Merges one active input into the frame. A button ignores the amount, so several inputs may hold
// the same name. Axis inputs add up and are clamped after each addition, in table order: W and Up
// give 1, not 2, and S on top of them brings the axis back to 0.
void Apply(const InputAction& action, float amount, engine::InputFrame& frame) {
    if (action.kind == Kind::Button) {
        frame.buttonsHeld.insert(action.name);
        return;
    }
    // Steps never come here: Frame counts them on their own.
    float& axis = frame.axes[action.name];
    axis = std::clamp(axis + action.sign * amount, -1.0f, 1.0f);
}

// Scales a raw axis to -1..1. The clamp is for -32768, which would come out slightly below -1.
// Values inside the dead zone become 0 and the rest are not rescaled: raw 8000 (about 0.244) gives
// 0, raw 8200 (about 0.25) passes as it is.
float StickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < kDeadZone ? 0.0f : v;
}

}  // namespace

WindowMapping WindowMapping::Of(SDL_Window* window, SDL_Renderer* renderer) {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_GetWindowSize(window, &ww, &wh);
    WindowMapping m;
    m.view = CanvasView(w, h);
    // A window 1280 points wide with 2560 pixels of output gives 2. A window size of 0 falls back
    // to 1 instead of dividing by zero.
    m.pointsToPixelsX = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    m.pointsToPixelsY = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    m.widthPoints = static_cast<float>(std::max(ww, 1));
    m.heightPoints = static_cast<float>(std::max(wh, 1));
    return m;
}

// Two steps: window points become renderer pixels, then the view turns pixels into canvas units.
// Mouse and finger positions both take this path.
engine::Vector2 WindowMapping::PointToCanvas(float x, float y) const {
    return view.ToCanvas(x * pointsToPixelsX, y * pointsToPixelsY);
}

// The map owns one open handle per controller; copying is deleted, so no second map can close the
// same handles.
InputMap::~InputMap() {
    for (auto& [_, controller] : controllers_) SDL_GameControllerClose(controller);
}

void InputMap::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::Log::Warning("window: cannot open game controller {} ({})", deviceIndex, SDL_GetError());
        return;
    }
    // The device index is only good for opening. Later events name the controller by its instance
    // id, so that is the key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts opens of the same controller, so this close drops just the extra reference and
    // the stored handle stays valid.
    if (!controllers_.emplace(id, controller).second) SDL_GameControllerClose(controller);  // already open
}

void InputMap::Handle(const SDL_Event& event, const WindowMapping& mapping) {
    using engine::InputDevice;
    switch (event.type) {
        case SDL_KEYDOWN:
            Use(InputDevice::KeyboardMouse);
            // Repeats are kept out of the taps. A step key's first press is counted by Frame from
            // keysTapped_, and its repeats are added to steps_ below, so no press counts twice.
            if (!event.key.repeat) {
                keysDown_.insert(event.key.keysym.scancode);
                keysTapped_.insert(event.key.keysym.scancode);
            }
            // A held zoom key repeats its step.
            for (const KeyBinding& b : kKeys)
                if (b.key == event.key.keysym.scancode && b.action.kind == Kind::Step && event.key.repeat)
                    steps_[b.action.name] += b.action.sign;
            break;
        case SDL_KEYUP:
            // The key stays in keysTapped_, which is how a press and release between two frames
            // still reaches Frame.
            keysDown_.erase(event.key.keysym.scancode);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it already
            Use(InputDevice::KeyboardMouse);
            pointer_ =
                mapping.PointToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // The first motion has no earlier position to measure from, so its distance is
            // dropped. Later ones add up in canvas units whether or not a button is held: 10
            // points at 2 pixels per point and a view scale of 2 add 10.
            if (mouseSeen_)
                dragX_ +=
                    static_cast<float>(event.motion.xrel) * mapping.pointsToPixelsX / mapping.view.scale();
            mouseSeen_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int index = event.button.button == SDL_BUTTON_LEFT    ? 0
                              : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                        : -1;
            // Other mouse buttons are ignored before Use, so they do not change the current device
            // either.
            if (index < 0) break;
            Use(InputDevice::KeyboardMouse);
            pointer_ =
                mapping.PointToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            mouseSeen_ = true;
            const auto i = static_cast<std::size_t>(index);
            mouseDown_[i] = event.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown_[i]) mouseTapped_[i] = true;
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            Use(InputDevice::KeyboardMouse);
            steps_["Zoom"] += static_cast<float>(event.wheel.y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is an instance id, unlike the device index that the added event
            // carries.
            if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // Held buttons and axes are shared by all controllers, so they are reset only when the
            // last one is gone; otherwise a stick pushed while unplugging could keep steering.
            if (controllers_.empty()) {
                padDown_.clear();
                padAxes_.fill(0);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            Use(InputDevice::Gamepad);
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            padDown_.insert(button);
            padTapped_.insert(button);
            break;
        }
        case SDL_CONTROLLERBUTTONUP:
            padDown_.erase(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                const float value = StickValue(event.caxis.value);
                // Stored even when it is 0, so letting go of the stick ends the movement. Only a
                // value outside the dead zone makes the gamepad the current device, which keeps a
                // drifting stick from taking over from the mouse.
                padAxes_[event.caxis.axis] = value;
                if (value != 0) Use(InputDevice::Gamepad);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            Use(InputDevice::Touch);
            // SDL gives finger positions as fractions of the window: 0.5 across a window of 1280
            // points is point 640, which is then mapped like a mouse position.
            const engine::Vector2 at = mapping.PointToCanvas(event.tfinger.x * mapping.widthPoints,
                                                             event.tfinger.y * mapping.heightPoints);
            fingers_[static_cast<std::int64_t>(event.tfinger.fingerId)] = at;
            lastFinger_ = at;
            break;
        }
        case SDL_FINGERUP: {
            const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
            if (auto it = fingers_.find(id); it != fingers_.end()) {
                // Kept with its last position until the next Frame, so a tap shorter than a frame
                // is still reported as a touch.
                fingersLifted_[id] = it->second;
                fingers_.erase(it);
            }
            break;
        }
        default:
            break;
    }
}

// Call it once per frame: a second call without new events would miss the taps, steps and drag
// that the first one used up.
engine::InputFrame InputMap::Frame(bool inPlay, bool pointerOnWidget) {
    engine::InputFrame frame;
    frame.device = device_;
    for (const KeyBinding& b : kKeys) {
        if (b.action.kind == Kind::Step) {
            // Added to steps_ instead of the frame, so that key presses, key repeats and wheel
            // notches are summed in one place below.
            if (keysTapped_.contains(b.key)) steps_[b.action.name] += b.action.sign;
        } else if (keysDown_.contains(b.key) || keysTapped_.contains(b.key)) {
            Apply(b.action, 1, frame);
        }
    }
    auto padButtons = [&](std::span<const PadButtonBinding> bindings) {
        for (const PadButtonBinding& b : bindings)
            if (padDown_.contains(b.button) || padTapped_.contains(b.button)) Apply(b.action, 1, frame);
    };
    padButtons(kPadButtons);
    padButtons(inPlay ? std::span<const PadButtonBinding>(kPlayPadButtons) : kMenuPadButtons);
    for (const PadAxisBinding& b : kPadAxes) {
        const float value = padAxes_[b.axis];
        if (b.action.kind == Kind::Button) {
            // The trigger goes through StickValue too and must be strictly past the threshold:
            // exactly 0.5 does not fire.
            if (value > kTriggerPressed) Apply(b.action, 1, frame);
        } else if (value != 0) {
            // A stick pushed fully up reads -1, and the binding's sign of -1 makes "Vertical" +1.
            Apply(b.action, value, frame);
        }
    }
    if (!inPlay) {
        for (const KeyBinding& b : kMenuKeys)
            if (keysDown_.contains(b.key) || keysTapped_.contains(b.key)) Apply(b.action, 1, frame);
        for (const StickFocus& f : kStickFocus)
            if (padAxes_[f.axis] * f.sign > kStickFocusAt) frame.buttonsHeld.insert(f.button);
    }
    // Steps are not clamped, so three wheel notches in one frame give 3. The map compares name
    // pointers, so equal names may sit in separate entries; adding keeps both amounts.
    for (const auto& [name, steps] : steps_)
        if (steps != 0) frame.axes[name] += steps;

    // Fingers are the pointer too, so a tap presses a menu's button as a click does.
    for (const auto* fingers : {&fingers_, &fingersLifted_})
        for (const auto& [id, at] : *fingers) frame.touches.push_back({id, at});
    if (device_ == engine::InputDevice::Touch) {
        // The last finger stays the pointer once lifted: the release clicks where it lifted.
        frame.pointerPosition = frame.touches.empty() ? lastFinger_ : frame.touches.front().position;
        // Lifted fingers are among the touches, so a short tap counts as held for this frame and
        // as released in the next.
        frame.pointerHeld[0] = !frame.touches.empty();
    } else {
        frame.pointerPosition = pointer_;
        for (std::size_t i = 0; i < 2; ++i) frame.pointerHeld[i] = mouseDown_[i] || mouseTapped_[i];
    }
    if (dragX_ != 0) frame.axes["Mouse X"] = dragX_ * 0.1f;
    // Decided at the press and kept while the button is held: dragging off a widget does not start
    // firing, and dragging onto one does not stop it.
    if (mouseTapped_[0]) pressOnWidget_ = pointerOnWidget;
    if (inPlay && device_ == engine::InputDevice::KeyboardMouse) {
        // Until a mouse event has set pointer_, there is no real position to aim at.
        frame.pointerAims = mouseSeen_;
        if (frame.pointerHeld[0] && !pressOnWidget_) frame.buttonsHeld.insert("Fire");
    }

    keysTapped_.clear();
    padTapped_.clear();
    fingersLifted_.clear();
    steps_.clear();
    // leftPressed() reads this flag, so it has to be asked before Frame.
    mouseTapped_ = {false, false};
    dragX_ = 0;
    return frame;
}

}  // namespace app::window
