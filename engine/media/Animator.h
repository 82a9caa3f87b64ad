#pragma once
// The parameters game code drives a character's animation with: bools, integers, floats and
// triggers by name. A trigger stays set until the state logic consumes it or the frame ends. The
// first Set of a name fixes its kind; reading or setting it as another kind is refused with a warning.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

class Animator final : public Component {
  public:
    float speed = 1;  // playback speed of whatever the host draws

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether the trigger is set, without consuming it.
    bool GetTrigger(std::string_view name) const;
    // The state logic's read: true once per SetTrigger, clearing it.
    bool ConsumeTrigger(std::string_view name);

    // Clears every trigger still set (the end of the frame does this).
    void ClearTriggers();

    static void Reflect(TypeBuilder<Animator>& t);

  private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        std::variant<bool, int, float> value;
    };

    const Parameter* Find(std::string_view name) const;
    Parameter* Typed(std::string_view name, AnimatorParameterType type, bool create);
    const Parameter* TypedConst(std::string_view name, AnimatorParameterType type) const;
    void SetTriggerByName(std::string name) { SetTrigger(name); }
    void ResetTriggerByName(std::string name) { ResetTrigger(name); }

    std::vector<Parameter> parameters_;
};

// Clears the triggers nobody consumed at the end of every frame.
class AnimatorSystem final : public RuntimeModule {
  public:
    void OnFrame(FramePhase phase) override;
    // An animator with a trigger set this frame.
    void Watch(Animator& animator) { pending_.emplace_back(&animator); }

  private:
    std::vector<Ref<Animator>> pending_;
};

}  // namespace engine
