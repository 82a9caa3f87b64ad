/*
 * Holds a number within a range and keeps the fill and handle placed to match it. Drags and steps
 * end in Set, which stores the value, updates the visuals and only then notifies, so a listener
 * finds the slider up to date. Reflection binds the stored field directly, so reads constrain it
 * again and OnEnable redraws.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Slider::Reflect(TypeBuilder<Slider>& t) {
    ReflectSelectable(t);
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

float Slider::Constrain(float v) const {
    // A scene may give the range backwards; the value still stays between the two ends.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // Set turns NaN away, but a reflected value may hold it, and std::clamp would let it through.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    // Backwards ranges work too: from 10 to 0, a value of 2 gives -8 / -10 = 0.8.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    Set(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), true);
}

void Slider::Step(int steps) {
    float step = (maxValue - minValue) / 10;
    // Over 0 to 4 a tenth rounds to 0 and is raised to 1; copysign keeps a backwards range
    // stepping toward maxValue.
    if (wholeNumbers) step = std::copysign(std::max(std::round(std::fabs(step)), 1.0f), step);
    Set(value() + step * static_cast<float>(steps), true);
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float before = value();
    value_ = Constrain(v);
    // Dragging on past an end stops here, as the clamped value stays the same.
    if (value_ == before) return;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(BindingValue{value_});
}

void Slider::OnDrag(Vector2 point) {
    // The handle's parent is the area it slides over; without a handle the fill's parent, else the
    // slider itself.
    GameObject* area = &gameObject();
    if (GameObject* h = handleRect.Get(); h && h->parent()) {
        area = h->parent();
    } else if (GameObject* f = fillRect.Get(); f && f->parent()) {
        area = f->parent();
    }
    const Rect r = RectLayout::Compute(*area);
    if (r.width <= 0) return;
    SetNormalizedValue((point.x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (GameObject* fill = fillRect.Get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->SetFillAmount(t);
        } else if (RectTransform* r = fill->rect()) {
            r->anchorMin.x = 0;
            r->anchorMax.x = t;
        }
    }
    if (GameObject* handle = handleRect.Get()) {
        // Equal anchors span no width, so the handle is as wide as its sizeDelta.x.
        if (RectTransform* r = handle->rect()) r->anchorMin.x = r->anchorMax.x = t;
    }
}

}  // namespace engine
