/*
 * Exposes the button's fields to reflection and runs its click bindings only while it is
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.Field("onClick", &Button::onClick);
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
