/*
 * FitMapView turns wanted bounds into a view with the box's proportions, and Fraction turns ground
 * points into anchors within that view.
 */
#include "game/hud/MapView.h"

#include <algorithm>

engine::Vector2 MapView::Fraction(engine::Vector2 ground) const {
    if (size.x <= 0 || size.y <= 0) return {0.5f, 0.5f};
    return {(ground.x - min.x) / size.x, (ground.y - min.y) / size.y};
}

MapView FitMapView(engine::Vector2 min, engine::Vector2 max, engine::Vector2 box) {
    const engine::Vector2 wanted = max - min;
    if (wanted.x <= 0 || wanted.y <= 0 || box.x <= 0 || box.y <= 0) return {min, wanted};
    // The larger ratio wins so both sides fit: 20 by 10 metres in 100 by 100 pixels gives 0.2, a
    // 20 by 20 view with min.y lowered by 5.
    const float metresPerPixel = std::max(wanted.x / box.x, wanted.y / box.y);
    const engine::Vector2 size = box * metresPerPixel;
    return {min - (size - wanted) / 2, size};
}
