/*
 * Reflects the image's fields, bounds its fill fraction and fits the drawn rectangle to the
 * sprite's proportions.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    ReflectGraphic(t);
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect);
}

float Image::fillAmount() const {
    // Reflection binds the raw field, bypassing SetFillAmount, so reading clamps again; NaN would
    // pass through the clamp, hence full.
    return std::isnan(fillAmount_) ? 1.0f : std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect || !sprite) return rect;
    const Rect source = sprite->rect();
    // Empty sizes would make the divisions below meaningless.
    if (source.width <= 0 || source.height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float aspect = source.width / source.height;
    Rect out = rect;
    // A square sprite in a 200x100 rect: 2 > 1, so width becomes 100 and x shifts by 50.
    if (rect.width / rect.height > aspect) {
        out.width = rect.height * aspect;
        out.x = rect.x + (rect.width - out.width) / 2;
    } else {
        out.height = rect.width / aspect;
        out.y = rect.y + (rect.height - out.height) / 2;
    }
    return out;
}

}  // namespace engine
