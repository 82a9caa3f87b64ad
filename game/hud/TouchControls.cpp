/*
 * Turns the fingers on the screen into the engine's virtual axes and buttons once per frame.
 * Update gathers the fingers, shows or hides the controls, gives the stick to one finger and tests
 * the others against the two buttons. Which finger holds the stick is remembered between frames,
 * so that finger may slide off the ring and still steer. Release puts the knob and the virtual
 * input back to neutral when the controls are hidden or the component is disabled.
 */
#include "game/hud/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectLayout.h"

namespace {

// The mouse's finger, when the setting shows the controls with the mouse.
constexpr std::int64_t kMouseFinger = -1;

// A missing or inactive object is never hit. A 200 by 100 rectangle gives a circle of radius 50
// around its centre, so its left and right ends do not react.
bool Inside(const engine::Ref<engine::GameObject>& object, engine::Vector2 point) {
    const engine::GameObject* o = object.Get();
    if (!o || !o->activeInHierarchy()) return false;
    const engine::Rect r = engine::RectLayout::Compute(*o);
    // Round buttons: the circle inside the rectangle.
    const float dx = point.x - (r.x + r.width / 2), dy = point.y - (r.y + r.height / 2);
    const float radius = std::min(r.width, r.height) / 2;
    return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

std::optional<engine::SettingProblem> TouchControls::CheckSetting(const engine::Settings& settings) {
    const auto value = settings.Find(kSetting);
    // An absent setting passes as well. The comparison is exact, so "Always" is refused.
    if (!value || *value == "auto" || *value == "always") return std::nullopt;
    return engine::SettingProblem{std::string(kSetting), "'" + *value + "' is neither auto nor always"};
}

void TouchControls::Start() {
    withMouse_ = engine::Runtime::Current().settings().Get(kSetting) == "always";
}

void TouchControls::Update() {
    engine::Input& input = engine::GetInput();
    // Kept from frame to frame so that a frame with fingers down allocates nothing.
    std::vector<engine::TouchPoint>& fingers = fingers_;
    fingers.assign(input.touches().begin(), input.touches().end());
    // The mouse's id stays the same while its button is held, so it can keep the stick like a real
    // finger.
    if (withMouse_ && input.GetMouseButton(0)) fingers.push_back({kMouseFinger, input.mousePosition()});

    const bool shown = withMouse_ || input.device() == engine::InputDevice::Touch;
    if (engine::GameObject* c = controls.Get(); c && c->activeSelf() != shown) c->SetActive(shown);
    if (!shown) {
        // Runs on every hidden frame, so a stick or button held at the moment the controls vanish
        // does not stay pressed.
        Release();
        return;
    }

    // The stick's finger keeps it while it touches; a new one takes it by going down on the ring.
    const engine::TouchPoint* onStick = nullptr;
    // onStick points into the finger list, so the list must not grow or shrink from here on.
    for (const engine::TouchPoint& f : fingers)
        if (stickFinger_ && f.id == *stickFinger_) onStick = &f;
    if (!onStick) {
        stickFinger_.reset();
        // The first listed finger inside the ring wins; the others remain free for the buttons.
        for (const engine::TouchPoint& f : fingers)
            if (Inside(stick, f.position)) {
                stickFinger_ = f.id;
                onStick = &f;
                break;
            }
    }
    engine::Vector2 push;
    if (onStick && stick) {
        const engine::Rect r = engine::RectLayout::Compute(*stick);
        // At least 1, so a ring without width cannot cause a division by zero.
        const float radius = std::max(r.width / 2, 1.0f);
        push = {(onStick->position.x - (r.x + r.width / 2)) / radius,
                (onStick->position.y - (r.y + r.height / 2)) / radius};
        const float length = std::sqrt(push.x * push.x + push.y * push.y);
        // Only pushes beyond the ring are shortened. With radius 100, a finger 150 to the right
        // gives 1.5 and becomes 1, while an offset of (30, 40) stays (0.3, 0.4). The knob is
        // placed from the shortened push, so it stops at the ring's edge.
        if (length > 1) push = {push.x / length, push.y / length};
        if (engine::GameObject* k = knob.Get(); k && k->rect())
            k->rect()->anchoredPosition = {push.x * radius, push.y * radius};
    } else if (engine::GameObject* k = knob.Get(); k && k->rect()) {
        k->rect()->anchoredPosition = {};
    }
    input.SetVirtualAxis("Horizontal", push.x);
    input.SetVirtualAxis("Vertical", push.y);
    // Facing the way the stick walks, also when the mouse plays a finger and would aim at the stick.
    input.SetVirtualAxis("Aim X", push.x);
    input.SetVirtualAxis("Aim Y", push.y);

    bool hand = false, fire = false;
    for (const engine::TouchPoint& f : fingers) {
        // The stick's finger presses no button, even when it slides across one.
        if (stickFinger_ && f.id == *stickFinger_) continue;
        hand = hand || Inside(handButton, f.position);
        fire = fire || Inside(fireButton, f.position);
    }
    input.SetVirtualButton("Interact", hand);
    input.SetVirtualButton("Fire", fire);
}

void TouchControls::OnDisable() {
    Release();
}

void TouchControls::Release() {
    stickFinger_.reset();
    if (engine::GameObject* k = knob.Get(); k && k->rect()) k->rect()->anchoredPosition = {};
    // Without an owner only the stick's finger and the knob are reset; the shared input is left
    // alone.
    if (!HasOwner()) return;
    engine::Input& input = engine::GetInput();
    input.SetVirtualAxis("Horizontal", 0);
    input.SetVirtualAxis("Vertical", 0);
    input.SetVirtualAxis("Aim X", 0);
    input.SetVirtualAxis("Aim Y", 0);
    input.SetVirtualButton("Interact", false);
    input.SetVirtualButton("Fire", false);
}

void TouchControls::Reflect(engine::TypeBuilder<TouchControls>& t) {
    t.Field("controls", &TouchControls::controls)
        .Field("stick", &TouchControls::stick)
        .Field("knob", &TouchControls::knob)
        .Field("handButton", &TouchControls::handButton)
        .Field("fireButton", &TouchControls::fireButton);
}
