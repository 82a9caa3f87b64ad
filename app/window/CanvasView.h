#pragma once
// Maps the 1280 by 720 reference canvas (origin bottom-left, y up) onto a window of any size (origin
// top-left, y down): uniformly scaled to fit and centred, with bars on the long sides.
#include "engine/core/math/Vector.h"
#include "engine/media/Rect.h"

namespace app::window {

// A rectangle in window pixels, origin top-left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
};

class CanvasView {
  public:
    // The view of the canvas inside a window of `width` by `height` pixels (sizes below 1 count as 1).
    CanvasView(int width, int height);

    float scale() const { return scale_; }
    // Window position of the canvas's lower-left corner's column and the canvas's top row.
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }

    // The whole window in canvas pixels: the canvas with the bars on either side.
    engine::Vector2 windowSize() const;
    // Where a canvas rectangle lies in the window.
    ScreenRect ToScreen(const engine::Rect& canvas) const;
    // The canvas point under a window pixel; points on the bars lie outside 0..1280 / 0..720.
    engine::Vector2 ToCanvas(float windowX, float windowY) const;

  private:
    float scale_;
    float offsetX_;
    float offsetY_;
};

}  // namespace app::window
