#pragma once
// UI event bindings as level designers wire them in scene files: a list of
// {"target": PATH, "component": TYPE, "method": NAME, "arg"?: fixed value}. Without a fixed argument
// a method that takes one receives the event's own value (a slider's float, a toggle's bool).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// One call a UI event makes: a method of a component, with a fixed argument or the event's value.
struct EventBinding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    BindingValue arg;         // monostate: pass the event's value
    std::string description;  // "PATH:Type.Method", for logs
    // The registered type the method belongs to, to reach it inside the target; null: the target itself.
    const TypeInfo* type = nullptr;
};

// The ordered calls of one UI event (a button's onClick, a slider's onValueChanged).
class EventBindings {
  public:
    std::vector<EventBinding> bindings;

    // Calls every binding in order; a binding whose target is gone is skipped.
    void Invoke(const BindingValue& eventValue = {}) const;
    bool Empty() const { return bindings.empty(); }
};

}  // namespace engine
