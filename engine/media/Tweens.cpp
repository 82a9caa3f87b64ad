/*
 * Writes Tweener's eased value, as a blend of `from` and `to`, into a transform or into graphics
 * found at enable, and registers the two ends for reflection after the shared tween fields.
 */
#include "engine/media/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Mathf.h"

namespace engine {

void TweenPosition::OnSample(float value) {
    transform().localPosition = from + (to - from) * value;
}

void TweenScale::OnSample(float value) {
    transform().localScale = from + (to - from) * value;
}

void TweenAlpha::OnTweenEnable() {
    // Emptied first because this runs on each enable; without it a replayed tween would list its
    // graphics twice.
    targets_.clear();
    std::vector<Graphic*> found = gameObject().GetComponents<Graphic>();
    if (found.empty()) found = gameObject().GetComponentsInChildren<Graphic>(true);
    for (Graphic* g : found) targets_.emplace_back(g);
}

void TweenAlpha::OnSample(float value) {
    const float alpha = Mathf::LerpUnclamped(from, to, value);
    for (const auto& ref : targets_) {
        // A reference whose Get gives null is skipped, and the remaining graphics still fade.
        if (Graphic* g = ref.Get()) g->color.a = alpha;
    }
}

void TweenPosition::Reflect(TypeBuilder<TweenPosition>& t) {
    ReflectTweener(t);
    t.Field("from", &TweenPosition::from).Field("to", &TweenPosition::to);
}

void TweenScale::Reflect(TypeBuilder<TweenScale>& t) {
    ReflectTweener(t);
    t.Field("from", &TweenScale::from).Field("to", &TweenScale::to);
}

void TweenAlpha::Reflect(TypeBuilder<TweenAlpha>& t) {
    ReflectTweener(t);
    t.Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
}

}  // namespace engine
