#pragma once
// Base of the pressable widgets (Button, Slider, Toggle): whether it takes input, the graphic it
// tints, the tints for its states, and the pointer steps the UiRouter delivers to it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"
#include "engine/media/Graphic.h"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;
    // The graphic the host tints with CurrentTint(); defaults to a Graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Active in the hierarchy, enabled and interactable: only then does it react to presses.
    bool IsInteractable() const;
    // Held down by the pointer right now.
    bool IsPressed() const { return pressed_; }
    // The tint for the host to multiply into targetGraphic's colour: disabled, pressed or normal.
    Color CurrentTint() const;

    // The widget a press on `object` reaches: the nearest active and enabled Selectable on the
    // object or one of its ancestors.
    static Selectable* For(GameObject& object);

    // Pointer steps from the UiRouter, only while interactable. A slider follows down and drag; a
    // button or toggle acts on a click (press and release over it).
    virtual void OnPointerDown(Vector2 /*point*/) {}
    virtual void OnDrag(Vector2 /*point*/) {}
    virtual void OnPointerClick() {}
    // Marks it held by the pointer (the router does, for the pressed tint).
    void SetPressed(bool pressed) { pressed_ = pressed; }

    void Awake() override;
    void OnDisable() override { pressed_ = false; }

    template <class B>
    static void ReflectSelectable(B& t) {
        t.Field("interactable", &Selectable::interactable)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("normalColor", &Selectable::normalColor)
            .Field("pressedColor", &Selectable::pressedColor)
            .Field("disabledColor", &Selectable::disabledColor);
    }

  private:
    bool pressed_ = false;
};

}  // namespace engine
