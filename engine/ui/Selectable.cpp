/*
 * Decides whether a widget takes input and which tint it shows, and walks up the parents to find
 * the widget a press reaches.
 */
#include "engine/ui/Selectable.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && HasOwner() && gameObject().activeInHierarchy();
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Selectable* Selectable::For(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent()) {
        for (Selectable* s : o->GetComponents<Selectable>()) {
            // Interactable is not asked here, so a greyed-out widget still ends the search.
            if (s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

}  // namespace engine
