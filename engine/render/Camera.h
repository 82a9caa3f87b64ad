#pragma once
// The level camera: it follows its object seen from above at a zoom in pixels per metre, changed by
// the "Zoom" input within limits, and never shows beyond the level's bounds.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"

namespace engine {

// Where the camera looks for one viewport: ground-plane metres (x, z) to viewport pixels (origin
// lower left, y up).
struct CameraView {
    Vector2 centre;
    float pixelsPerMetre = 40;
    Vector2 viewport{1280, 720};

    Vector2 ToViewport(Vector2 ground) const {
        return {viewport.x / 2 + (ground.x - centre.x) * pixelsPerMetre,
                viewport.y / 2 + (ground.y - centre.y) * pixelsPerMetre};
    }
    // The ground point under a viewport pixel.
    Vector2 ToGround(Vector2 point) const {
        return {centre.x + (point.x - viewport.x / 2) / pixelsPerMetre,
                centre.y + (point.y - viewport.y / 2) / pixelsPerMetre};
    }
    // The ground rectangle the viewport shows.
    Vector2 min() const {
        return {centre.x - viewport.x / 2 / pixelsPerMetre, centre.y - viewport.y / 2 / pixelsPerMetre};
    }
    Vector2 max() const {
        return {centre.x + viewport.x / 2 / pixelsPerMetre, centre.y + viewport.y / 2 / pixelsPerMetre};
    }
};

// A view centred as near `target` as the bounds allow: on each axis the viewport stays inside
// [boundsMin, boundsMax], or is centred on the bounds when they are smaller than it. Bounds with no
// extent on an axis leave that axis unclamped.
CameraView FrameView(Vector2 target, float pixelsPerMetre, Vector2 viewport, Vector2 boundsMin,
                     Vector2 boundsMax);

class Camera : public Component {
  public:
    float pixelsPerMetre = 40;
    float minPixelsPerMetre = 24;
    float maxPixelsPerMetre = 96;
    // One step of the "Zoom" input multiplies or divides the zoom by this.
    float zoomStep = 1.2f;
    // The level's ground rectangle (x, z in metres).
    Vector2 boundsMin, boundsMax;

    // Applies this frame's "Zoom" input.
    void Update() override;
    // Zooms by `steps` (positive: closer), within the limits.
    void Zoom(float steps);
    CameraView View(Vector2 viewport) const;

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
