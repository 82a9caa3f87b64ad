#pragma once
// Base of everything drawn with a colour (UI texts and images): the colour with its alpha, and a
// fade of the alpha as drawn over a duration measured in real time by default, so it runs while the
// game is paused. The fade is worked out from the clock when read, so it needs no frame step and
// lands exactly on time.
#include "engine/core/Component.h"
#include "engine/core/math/Color.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Fades the alpha as drawn from its current value to `alpha` over `duration` seconds of real time
    // (`ignoreTimeScale`) or game time. A duration of 0 or less sets it at once. The colour's own
    // alpha is left alone: the two multiply.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    // The alpha as drawn: the colour's alpha times the fade's current value.
    float DrawnAlpha() const { return color.a * FadeAlpha(); }
    // The fade's current value, 1 until a fade is asked for.
    float FadeAlpha() const;
    bool IsFading() const;

    template <class B>
    static void ReflectGraphic(B& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

  private:
    double Clock() const;

    float fadeFrom_ = 1;
    float fadeTo_ = 1;
    double fadeStart_ = 0;
    double fadeDuration_ = 0;
    bool fadeIgnoresTimeScale_ = true;
};

}  // namespace engine
