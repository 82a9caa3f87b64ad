/*
 * Blinks a message by moving blinkProgress back and forth and copying it into the text's alpha.
 * StartBlinking sets the message and the running flag, Update moves the fade and counts its
 * reversals, and StopBlinking clears the flag and hides the text.
 */
#include "game/screens/TextFlicker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

engine::Text* TextFlicker::Target() {
    // A message may arrive in the frame the label's panel appears, before this component's first frame.
    if (!blinkingText) blinkingText = gameObject().GetComponentInParent<engine::Text>();
    return blinkingText.Get();
}

void TextFlicker::SetAlpha(float alpha) {
    if (engine::Text* text = blinkingText.Get()) text->color.a = alpha;
}

void TextFlicker::Start() {
    blinkingText = gameObject().GetComponentInParent<engine::Text>();
}

void TextFlicker::StartBlinking(std::string infoText) {
    if (isBlink) return;
    if (engine::Text* text = Target()) text->text = std::move(infoText);
    isBlink = true;
    blinking = 0;
}

void TextFlicker::StopBlinking() {
    isBlink = false;
    SetAlpha(0);
}

void TextFlicker::Update() {
    if (!isBlink) return;
    bool stopped = false;
    // From 0 with 3 reversals allowed, the fade turns above 1, below 0 and above 1 again, where it
    // stops.
    if (blinkProgress > 1 || blinkProgress < 0) {
        blinkStep = -blinkStep;
        ++blinking;
        if (blinking >= numberOfBlink) {
            StopBlinking();
            stopped = true;
        }
    }
    // Also runs in the stopping frame: it takes the overshoot back, so the next blink does not
    // begin with a counted reversal.
    blinkProgress += blinkStep;
    // Without the flag, this would make the text visible again right after StopBlinking hid it.
    if (!stopped) SetAlpha(std::clamp(blinkProgress, 0.0f, 1.0f));
}

void TextFlicker::Reflect(engine::TypeBuilder<TextFlicker>& t) {
    t.Field("blinkProgress", &TextFlicker::blinkProgress)
        .Field("blinkStep", &TextFlicker::blinkStep)
        .Field("numberOfBlink", &TextFlicker::numberOfBlink)
        .Field("blinkingText", &TextFlicker::blinkingText)
        .Method("StartBlinking", &TextFlicker::StartBlinking)
        .Method("StopBlinking", &TextFlicker::StopBlinking);
}
