#pragma once
// An on/off switch: a click flips it, a change runs onValueChanged with the new state, and its check
// mark graphic is shown only while it is on.
#include "engine/core/EventBinding.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
  public:
    EventBindings onValueChanged;
    // The check mark: enabled while on, disabled while off.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Sets the state and runs onValueChanged when it changed.
    void SetIsOn(bool on);
    // The same, without running onValueChanged (for code that mirrors a stored setting).
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override { UpdateGraphic(); }
    void OnPointerClick() override { SetIsOn(!isOn_); }

    static void Reflect(TypeBuilder<Toggle>& t);

  private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = true;
};

}  // namespace engine
