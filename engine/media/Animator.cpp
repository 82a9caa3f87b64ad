/*
 * Keeps an animator's named, typed parameters and clears its triggers at the end of a frame.
 * Setters create a parameter on first use, and a later access as another type is refused.
 * SetTrigger also hands the animator to the current runtime's AnimatorSystem, which clears the
 * triggers of its pending animators at EndOfFrame. ConsumeTrigger can clear a trigger sooner, as
 * it is read.
 */
#include "engine/media/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// The setters and ConsumeTrigger come through here. A type mismatch logs a warning and returns
// null, which makes the caller drop the write and keeps the stored value's alternative in step
// with its type.
Animator::Parameter* Animator::Typed(std::string_view name, AnimatorParameterType type, bool create) {
    if (auto* found = const_cast<Parameter*>(Find(name))) {
        if (found->type == type) return found;
        Log::Warning("{}: animator parameter '{}' is a {}, not a {}", HasOwner() ? gameObject().Path() : "",
                     name, ParameterTypeName(found->type), ParameterTypeName(type));
        return nullptr;
    }
    if (!create) return nullptr;
    // A default-built variant holds its first alternative, bool false, which serves both Bool and
    // Trigger. Int and Float need their own alternative from the start, or std::get in the getters
    // would throw.
    std::variant<bool, int, float> initial;
    if (type == AnimatorParameterType::Int) initial = 0;
    if (type == AnimatorParameterType::Float) initial = 0.0f;
    return &parameters_.emplace_back(Parameter{std::string(name), type, initial});
}

// Unlike Typed, this neither warns nor creates, so code may poll a parameter before anything has
// set it and simply get the default.
const Animator::Parameter* Animator::TypedConst(std::string_view name, AnimatorParameterType type) const {
    const Parameter* p = Find(name);
    return p && p->type == type ? p : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Bool, true)) p->value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = TypedConst(name, AnimatorParameterType::Bool);
    return p && std::get<bool>(p->value);
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Int, true)) p->value = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = TypedConst(name, AnimatorParameterType::Int);
    return p ? std::get<int>(p->value) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Float, true)) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = TypedConst(name, AnimatorParameterType::Float);
    return p ? std::get<float>(p->value) : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    Parameter* p = Typed(name, AnimatorParameterType::Trigger, true);
    if (!p) return;
    p->value = true;
    // Without a current runtime or an AnimatorSystem the trigger is still set, but it then stays
    // set until it is consumed, reset or cleared directly.
    if (Runtime* runtime = Runtime::TryCurrent()) {
        if (auto* system = runtime->TryGet<AnimatorSystem>()) system->Watch(*this);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Trigger, true)) p->value = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* p = TypedConst(name, AnimatorParameterType::Trigger);
    return p && std::get<bool>(p->value);
}

// Returns true once per set: the first call clears the trigger and the next returns false. Asking
// for an unknown name does not create a parameter.
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Typed(name, AnimatorParameterType::Trigger, false);
    if (!p || !std::get<bool>(p->value)) return false;
    p->value = false;
    return true;
}

void Animator::ClearTriggers() {
    for (Parameter& p : parameters_) {
        if (p.type == AnimatorParameterType::Trigger) p.value = false;
    }
}

void AnimatorSystem::OnFrame(FramePhase phase) {
    // Earlier phases leave triggers alone, so one that nobody consumes stays readable until the
    // frame ends.
    if (phase != FramePhase::EndOfFrame) return;
    std::vector<Ref<Animator>> due;
    // The swap empties pending_ before the loop, so animators added from now on wait for the next
    // EndOfFrame and cannot disturb this iteration.
    due.swap(pending_);
    for (const auto& ref : due) {
        if (Animator* a = ref.Get()) a->ClearTriggers();
    }
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    // Only speed is a scene-file field; parameters are not, so they start out absent and come from
    // calls. Event bindings reach triggers through the two methods registered here.
    t.Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTriggerByName)
        .Method("ResetTrigger", &Animator::ResetTriggerByName);
}

}  // namespace engine
