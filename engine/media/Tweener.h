#pragma once
// Base of the tween components: each plays when enabled, from its beginning, moving a factor from 0
// to 1 over `duration` seconds after `delay` (real time with ignoreTimeScale, else game time), eased
// by `method` and `animationCurve` (when it has keys), and applies it to its target through Sample.
// A Once tween disables itself at the end and then calls its finished callback and `onFinished`
// bindings, so re-enabling it replays it.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EventBinding.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/AnimationCurve.h"

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut };

template <>
struct EnumTraits<TweenStyle> {
    static constexpr std::array<std::pair<std::string_view, TweenStyle>, 3> entries{
        {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong}}};
};
template <>
struct EnumTraits<TweenMethod> {
    static constexpr std::array<std::pair<std::string_view, TweenMethod>, 4> entries{
        {{"Linear", TweenMethod::Linear},
         {"EaseIn", TweenMethod::EaseIn},
         {"EaseOut", TweenMethod::EaseOut},
         {"EaseInOut", TweenMethod::EaseInOut}}};
};

class Tweener : public Component {
  public:
    TweenStyle style = TweenStyle::Once;
    TweenMethod method = TweenMethod::Linear;
    // When it has keys, reshapes the eased value (time 0..1 in, 0..1 out; may overshoot).
    AnimationCurve animationCurve;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = true;
    EventBindings onFinished;
    // Called when a Once tween ends, before `onFinished`.
    std::function<void()> finished;

    // Where the tween stands between its from (0) and to (1) values, before easing.
    float factor() const { return static_cast<float>(factor_); }
    // True while it runs towards `to`.
    bool playingForward() const { return direction_ > 0; }

    // Back to the start of the current direction (from, or to when reversed), the delay counting again.
    void ResetToBeginning();
    // Plays towards `to`: a running tween turns around where it stands; a stopped one is enabled and
    // starts from `from`.
    void PlayForward() { Play(true); }
    // Plays towards `from`, the same way.
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Moves the tween to `factor` (0..1) and applies it.
    void Sample(float factor);

    void OnEnable() override;
    void Update() override;

    template <class T>
    static void ReflectTweener(TypeBuilder<T>& t) {
        t.Field("style", &Tweener::style)
            .Field("method", &Tweener::method)
            .Field("duration", &Tweener::duration)
            .Field("delay", &Tweener::delay)
            .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
            .Field("animationCurve", &Tweener::animationCurve)
            .Field("onFinished", &Tweener::onFinished)
            .Method("PlayForward", &Tweener::PlayForward)
            .Method("PlayReverse", &Tweener::PlayReverse)
            .Method("ResetToBeginning", &Tweener::ResetToBeginning);
    }

  protected:
    // Applies the eased value (0 at from, 1 at to) to the target.
    virtual void OnSample(float value) = 0;
    // Runs as the tween is enabled, before it samples its beginning (find the targets here).
    virtual void OnTweenEnable() {}

  private:
    void Apply();
    void Finish();

    double factor_ = 0;
    int direction_ = 1;
    bool forward_ = true;  // the direction asked for; PingPong turns direction_ around on its own
    double delayLeft_ = 0;
    std::int64_t enabledFrame_ = -1;
};

}  // namespace engine
