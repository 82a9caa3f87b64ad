#pragma once
// The on-screen controls of a touch screen: a stick bottom-left that walks the player and a hand
// (interact) and a fire button bottom-right. Shown while the player uses touch; the run's setting
// TOUCH_CONTROLS=always shows them with the mouse too, its left button acting as one finger. They
// feed the game through the engine's virtual input, so the player reads them as any other device.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Vector.h"

class TouchControls : public engine::Component {
  public:
    // The run's setting: "auto" (the default: shown while touch is in use) or "always".
    static constexpr std::string_view kSetting = "TOUCH_CONTROLS";
    // A value of the setting the game refuses, if any.
    static std::optional<engine::SettingProblem> CheckSetting(const engine::Settings& settings);

    // Shown and hidden as a whole.
    engine::Ref<engine::GameObject> controls;
    // The stick's ring: a finger going down on it takes the stick until lifted, wherever it slides.
    engine::Ref<engine::GameObject> stick;
    // Centred in the ring, it follows the finger out to the ring's edge.
    engine::Ref<engine::GameObject> knob;
    engine::Ref<engine::GameObject> handButton;
    engine::Ref<engine::GameObject> fireButton;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TouchControls>& t);

  private:
    void Release();

    bool withMouse_ = false;
    std::vector<engine::TouchPoint> fingers_;
    std::optional<std::int64_t> stickFinger_;
};
