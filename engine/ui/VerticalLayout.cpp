/*
 * Keeps a running offset `top` from the parent's top edge and pins each rect there.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/core/GameObject.h"

namespace engine {

void VerticalLayout::Arrange() {
    float top = padding;
    for (const auto& child : gameObject().children()) {
        RectTransform* rect = child->IsDestroyed() || !child->activeSelf() ? nullptr : child->rect();
        if (!rect) continue;
        rect->anchorMin.y = 1;
        rect->anchorMax.y = 1;
        rect->pivot.y = 1;
        // With padding 10, spacing 5 and heights 40 and 30, the children land at -10 and -55.
        rect->anchoredPosition.y = -top;
        top += rect->sizeDelta.y + spacing;
    }
}

}  // namespace engine
