/*
 * Stores a fade as two end values, a start time and a duration, and computes the current value
 * from the clock on each read.
 */
#include "engine/media/Graphic.h"

#include "engine/core/Runtime.h"
#include "engine/core/math/Mathf.h"

namespace engine {

double Graphic::Clock() const {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return 0;
    const TimeState& time = runtime->Time();
    return fadeIgnoresTimeScale_ ? time.unscaledTime : time.time;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Must come first: it reads the old fade on its old clock, so a fade interrupted midway
    // continues from where it stood.
    fadeFrom_ = FadeAlpha();
    fadeTo_ = alpha;
    fadeIgnoresTimeScale_ = ignoreTimeScale;
    // Clock() depends on the flag set just above, so start and later reads share one clock.
    fadeStart_ = Clock();
    fadeDuration_ = duration > 0 ? duration : 0;
}

float Graphic::FadeAlpha() const {
    if (fadeDuration_ <= 0) return fadeTo_;
    const double elapsed = Clock() - fadeStart_;
    if (elapsed + kTimeEpsilon >= fadeDuration_) return fadeTo_;
    // Fading 1 to 0 over 2 s, a read at 0.5 s gives 0.75.
    return Mathf::LerpUnclamped(fadeFrom_, fadeTo_,
                                static_cast<float>(elapsed > 0 ? elapsed / fadeDuration_ : 0));
}

bool Graphic::IsFading() const {
    return fadeDuration_ > 0 && Clock() - fadeStart_ + kTimeEpsilon < fadeDuration_;
}

}  // namespace engine
