#pragma once
// Where UI objects lie on the reference canvas (1280 by 720 pixels, origin bottom-left) and which
// graphic a canvas point hits. Layout follows each object's RectTransform inside its parent's
// rectangle; top-level objects span the canvas, and an object without a rect takes its parent's.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/math/Vector.h"
#include "engine/media/Rect.h"

namespace engine {

class Graphic;
class SceneManager;

// A graphic to draw, in draw order, with its rectangle on the canvas.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Rect rect;
};

class RectLayout {
  public:
    static constexpr float kCanvasWidth = 1280;
    static constexpr float kCanvasHeight = 720;

    // The whole reference canvas.
    static constexpr Rect Canvas() { return {0, 0, kCanvasWidth, kCanvasHeight}; }
    // The rectangle `rect` describes inside `parent`.
    static Rect Place(const RectTransform& rect, const Rect& parent);
    // The object's rectangle on the canvas, through its parent chain.
    static Rect Compute(const GameObject& object);

    // Every active graphic of the loaded scenes in draw order: scenes in load order, objects depth
    // first, an object before its children, so later entries draw over earlier ones.
    static std::vector<UiDrawItem> CollectGraphics(const SceneManager& scenes);
    // The topmost active raycast-target graphic under a canvas point, if any.
    static std::optional<UiDrawItem> Raycast(const SceneManager& scenes, Vector2 point);
};

}  // namespace engine
