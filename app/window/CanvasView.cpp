/*
 * Fixes one scale and two bar offsets at construction; the conversions only read them, so a
 * resized window needs a new view.
 */
#include "app/window/CanvasView.h"

#include <algorithm>

#include "engine/ui/RectLayout.h"

namespace app::window {

using engine::RectLayout;

CanvasView::CanvasView(int width, int height) {
    // The floor of 1 keeps scale_ above zero, since windowSize and ToCanvas divide by it.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    // The smaller ratio fits both axes: 1600 by 720 gives min(1.25, 1) = 1, leaving offsetX_ 160
    // and offsetY_ 0.
    scale_ = std::min(w / RectLayout::kCanvasWidth, h / RectLayout::kCanvasHeight);
    offsetX_ = (w - RectLayout::kCanvasWidth * scale_) / 2;
    offsetY_ = (h - RectLayout::kCanvasHeight * scale_) / 2;
}

engine::Vector2 CanvasView::windowSize() const {
    return {RectLayout::kCanvasWidth + 2 * offsetX_ / scale_,
            RectLayout::kCanvasHeight + 2 * offsetY_ / scale_};
}

ScreenRect CanvasView::ToScreen(const engine::Rect& canvas) const {
    // Flipping y makes the canvas rectangle's top edge, yMax, the window rectangle's origin.
    return {offsetX_ + canvas.x * scale_, offsetY_ + (RectLayout::kCanvasHeight - canvas.yMax()) * scale_,
            canvas.width * scale_, canvas.height * scale_};
}

engine::Vector2 CanvasView::ToCanvas(float windowX, float windowY) const {
    return {(windowX - offsetX_) / scale_, RectLayout::kCanvasHeight - (windowY - offsetY_) / scale_};
}

}  // namespace app::window
