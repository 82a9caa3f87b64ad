#pragma once
// A pressable button: a click runs its onClick bindings, unless it is inactive, disabled or not
// interactable.
#include "engine/core/EventBinding.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    EventBindings onClick;

    // Runs the onClick bindings when the button is interactable (see Selectable::IsInteractable);
    // returns whether it did.
    bool Press();

    void OnPointerClick() override { Press(); }

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
