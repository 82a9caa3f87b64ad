/*
 * Keeps an on/off state whose setters meet in Set, which updates the check mark before running the
 * listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    ReflectSelectable(t);
    // Bound to the member itself, bypassing Set, so OnEnable has to bring the check mark in line.
    t.Field("isOn", &Toggle::isOn_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(BindingValue{on});
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
