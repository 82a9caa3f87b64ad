/*
 * Turns the object's x and z and a zoom into the view for a viewport. Update passes input to Zoom,
 * which changes the stored pixelsPerMetre; View reads that value, limits a copy and has FrameView
 * fit the centre to the bounds, each axis on its own.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

float Clamp1D(float target, float halfView, float lo, float hi) {
    if (!(hi > lo)) return target;
    // Must precede the clamp, whose limits would cross: bounds 0 to 10 with halfView 8 give 8 and
    // 2, so the centre becomes 5.
    if (hi - lo <= 2 * halfView) return (lo + hi) / 2;
    return std::clamp(target, lo + halfView, hi - halfView);
}

}  // namespace

CameraView FrameView(Vector2 target, float pixelsPerMetre, Vector2 viewport, Vector2 boundsMin,
                     Vector2 boundsMax) {
    CameraView view;
    view.pixelsPerMetre = pixelsPerMetre;
    view.viewport = viewport;
    view.centre = {Clamp1D(target.x, viewport.x / 2 / pixelsPerMetre, boundsMin.x, boundsMax.x),
                   Clamp1D(target.y, viewport.y / 2 / pixelsPerMetre, boundsMin.y, boundsMax.y)};
    return view;
}

void Camera::Update() {
    const float steps = GetInput().GetAxis("Zoom");
    if (steps != 0) Zoom(steps);
}

void Camera::Zoom(float steps) {
    if (!std::isfinite(steps) || !(zoomStep > 1)) return;
    // Steps are an exponent, so opposite steps cancel unless a limit cuts in: 40 goes to 48 at
    // 1.2, then back.
    pixelsPerMetre =
        std::clamp(pixelsPerMetre * std::pow(zoomStep, steps), minPixelsPerMetre, maxPixelsPerMetre);
}

CameraView Camera::View(Vector2 viewport) const {
    const Vector3 at = transform().position();
    // A scene file's zoom outside its limits (or not a number) is pulled inside them.
    float zoom = std::isfinite(pixelsPerMetre) ? pixelsPerMetre : minPixelsPerMetre;
    // FrameView divides by the zoom, so a minimum of 0 counts as 1 here.
    zoom =
        std::clamp(zoom, std::max(minPixelsPerMetre, 1.0f), std::max(maxPixelsPerMetre, minPixelsPerMetre));
    return FrameView({at.x, at.z}, zoom, viewport, boundsMin, boundsMax);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("pixelsPerMetre", &Camera::pixelsPerMetre)
        .Field("minPixelsPerMetre", &Camera::minPixelsPerMetre)
        .Field("maxPixelsPerMetre", &Camera::maxPixelsPerMetre)
        .Field("zoomStep", &Camera::zoomStep)
        .Field("boundsMin", &Camera::boundsMin)
        .Field("boundsMax", &Camera::boundsMax);
}

}  // namespace engine
