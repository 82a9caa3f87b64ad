#pragma once
// A horizontal slider (left to right) with a value between minValue and maxValue, optionally whole
// numbers. A change through SetValue or a pointer drag runs onValueChanged with the new value.
#include "engine/core/EventBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventBindings onValueChanged;
    // The fill stretches from the left to the value; the handle sits at the value. Both are laid
    // out by setting their anchors, so the host only draws rectangles.
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;

    // The value, always within the range (and whole when wholeNumbers).
    float value() const { return Constrain(value_); }
    // Where the value lies in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;

    // Sets the value (clamped, rounded when wholeNumbers) and runs onValueChanged when it changed.
    // A value that is not a number is ignored.
    void SetValue(float value);
    // The same, without running onValueChanged (for code that mirrors a stored setting).
    void SetValueWithoutNotify(float value);
    // Sets the value at a fraction 0..1 of the range, notifying like SetValue.
    void SetNormalizedValue(float normalized);
    // Moves the value `steps` tenths of the range (whole numbers: at least one) toward maxValue,
    // negative toward minValue, notifying like SetValue: how a controller moves it.
    void Step(int steps);

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(Vector2 point) override { OnDrag(point); }
    void OnDrag(Vector2 point) override;

    static void Reflect(TypeBuilder<Slider>& t);

  private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();

    float value_ = 0;
};

}  // namespace engine
