#pragma once
// Shows a short message ("No More Coins", "Unlocked") by fading a text in and out a fixed number of
// times. The fade moves a fixed step per frame, so its length is counted in frames, not seconds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class TextFlicker : public engine::Component {
  public:
    // Position of the fade, nominally 0 (transparent) to 1 (opaque); it overshoots by one step at each end.
    float blinkProgress = 0;
    // Change of blinkProgress per frame; its sign is the direction.
    float blinkStep = 0.01f;
    // Direction reversals after which a blink stops.
    int numberOfBlink = 3;
    // Reversals so far in the current blink.
    int blinking = 0;
    // The text being faded: the first text on this object or its parents.
    engine::Ref<engine::Text> blinkingText;
    // A blink is running.
    bool isBlink = false;

    // Shows `infoText` and starts a blink, unless one is running (then the call is ignored, so the first
    // message stays until its blink ends). The fade carries on from where the previous blink left it.
    void StartBlinking(std::string infoText);
    // Ends the blink at once and makes the text invisible.
    void StopBlinking();

    // Takes the first text on this object or its parents.
    void Start() override;
    // Moves the fade one step while a blink runs.
    void Update() override;

    static void Reflect(engine::TypeBuilder<TextFlicker>& t);

  private:
    engine::Text* Target();
    void SetAlpha(float alpha);
};
