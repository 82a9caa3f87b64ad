// Layout is the anchor model: the anchors mark a sub-rectangle of the parent, sizeDelta grows it,
// and anchoredPosition moves the pivot away from the anchors' own pivot point. The draw list walks
// each scene once top-down, carrying the parent's rectangle, so hit testing costs one pass over the
// active objects rather than one parent-chain walk per graphic.
#include "engine/ui/RectLayout.h"

#include "engine/core/SceneManager.h"
#include "engine/media/Graphic.h"

namespace engine {

namespace {

float PlaceAxis(float parentMin, float parentSize, float anchorMin, float anchorMax, float pivot,
                float position, float sizeDelta, float& size) {
    const float lo = parentMin + anchorMin * parentSize;
    const float hi = parentMin + anchorMax * parentSize;
    size = hi - lo + sizeDelta;
    const float pivotAt = lo + (hi - lo) * pivot + position;
    return pivotAt - pivot * size;
}

void Collect(const GameObject& object, const Rect& parent, bool topLevel, std::vector<UiDrawItem>& out) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    Rect rect = parent;
    if (!topLevel && object.rect()) rect = RectLayout::Place(*object.rect(), parent);
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) out.push_back({g, rect});
    }
    for (const auto& child : object.children()) Collect(*child, rect, false, out);
}

}  // namespace

Rect RectLayout::Place(const RectTransform& r, const Rect& parent) {
    Rect out;
    out.x = PlaceAxis(parent.x, parent.width, r.anchorMin.x, r.anchorMax.x, r.pivot.x, r.anchoredPosition.x,
                      r.sizeDelta.x, out.width);
    out.y = PlaceAxis(parent.y, parent.height, r.anchorMin.y, r.anchorMax.y, r.pivot.y, r.anchoredPosition.y,
                      r.sizeDelta.y, out.height);
    return out;
}

Rect RectLayout::Compute(const GameObject& object) {
    // A top-level object is the canvas itself, whatever its own rect says.
    if (!object.parent()) return Canvas();
    const Rect parent = Compute(*object.parent());
    return object.rect() ? Place(*object.rect(), parent) : parent;
}

std::vector<UiDrawItem> RectLayout::CollectGraphics(const SceneManager& scenes) {
    std::vector<UiDrawItem> out;
    for (const Scene* scene : scenes.LoadedScenes()) {
        for (const auto& root : scene->rootObjects()) Collect(*root, Canvas(), true, out);
    }
    return out;
}

std::optional<UiDrawItem> RectLayout::Raycast(const SceneManager& scenes, Vector2 point) {
    const std::vector<UiDrawItem> items = CollectGraphics(scenes);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->graphic->raycastTarget && it->rect.Contains(point.x, point.y)) return *it;
    }
    return std::nullopt;
}

}  // namespace engine
