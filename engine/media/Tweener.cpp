// Tween stepping: each Update adds this frame's time (real or game) over the duration to the factor,
// in the running direction, after the delay has run out (what is left of the frame past the delay
// counts). Once ends when the factor reaches its end within a tolerance, so 60 frames of 1/60 s end a
// 1-second tween exactly; Loop wraps the factor; PingPong reflects it and turns around. A tween does
// not move in the frame it was enabled in, so it takes exactly `duration` from there.
#include "engine/media/Tweener.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

float Ease(TweenMethod method, float t) {
    switch (method) {
        case TweenMethod::Linear:
            return t;
        case TweenMethod::EaseIn:
            return t * t;
        case TweenMethod::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case TweenMethod::EaseInOut:
            return t * t * (3 - 2 * t);
    }
    return t;
}

}  // namespace

void Tweener::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0 : 1;
    delayLeft_ = delay > 0 ? delay : 0;
    Apply();
}

void Tweener::Play(bool forward) {
    forward_ = forward;
    if (isActiveAndEnabled()) {
        direction_ = forward ? 1 : -1;
    } else {
        SetEnabled(true);
    }
}

void Tweener::Sample(float factor) {
    factor_ = factor < 0 ? 0 : (factor > 1 ? 1 : factor);
    Apply();
}

void Tweener::Apply() {
    OnSample(Ease(method, static_cast<float>(factor_)));
}

void Tweener::OnEnable() {
    enabledFrame_ = Runtime::Current().Time().frameCount;
    direction_ = forward_ ? 1 : -1;
    OnTweenEnable();
    ResetToBeginning();
}

void Tweener::Update() {
    const TimeState& time = Runtime::Current().Time();
    if (time.frameCount == enabledFrame_) return;
    double dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTimeEpsilon) return;
        dt = delayLeft_ < 0 ? -delayLeft_ : 0;
        delayLeft_ = 0;
    }
    if (duration <= 0) {
        Sample(direction_ > 0 ? 1.0f : 0.0f);
        if (style == TweenStyle::Once) Finish();
        return;
    }
    factor_ += dt / duration * direction_;
    switch (style) {
        case TweenStyle::Once:
            if ((direction_ > 0 && factor_ >= 1 - kTimeEpsilon) ||
                (direction_ < 0 && factor_ <= kTimeEpsilon)) {
                Sample(direction_ > 0 ? 1.0f : 0.0f);
                Finish();
                return;
            }
            break;
        case TweenStyle::Loop:
            factor_ -= std::floor(factor_);
            break;
        case TweenStyle::PingPong:
            // A frame longer than the duration reflects more than once.
            while (factor_ > 1 || factor_ < 0) {
                if (factor_ > 1) {
                    factor_ = 2 - factor_;
                    direction_ = -1;
                } else {
                    factor_ = -factor_;
                    direction_ = 1;
                }
            }
            break;
    }
    Apply();
}

void Tweener::Finish() {
    SetEnabled(false);
    // Copies, so a callback that replaces them or replays the tween does not pull them from under us.
    auto callback = finished;
    if (callback) callback();
    const EventBindings bindings = onFinished;
    bindings.Invoke();
}

}  // namespace engine
