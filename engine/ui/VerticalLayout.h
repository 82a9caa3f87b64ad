#pragma once
// Stacks the active children of its object one under the other, in child order, from the top edge
// down: the first `padding` pixels below the top, each next one `spacing` pixels below the one before.
// A child's height is its rect's vertical size, and it keeps its horizontal placement; its vertical
// anchors, pivot and position are the layout's. Children without a rect take no room. Laid out after every
// Update, so children shown, hidden or added in a frame are in place before it is drawn.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class VerticalLayout : public Component {
  public:
    float spacing = 0;
    float padding = 0;

    // Places the active children now.
    void Arrange();
    void LateUpdate() override { Arrange(); }

    static void Reflect(TypeBuilder<VerticalLayout>& t) {
        t.Field("spacing", &VerticalLayout::spacing).Field("padding", &VerticalLayout::padding);
    }
};

}  // namespace engine
