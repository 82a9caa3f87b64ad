// The router keeps the live shortcuts in enabling order and, at the input step, walks them newest
// first: the first interactable, uncovered one of each input button that went down gets the click. All clicks
// are chosen before any runs, so what a click opens or closes cannot take the same press.
#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRouter.h"

namespace engine {

void KeyShortcut::OnEnable() {
    if (auto* router = Runtime::Current().TryGet<KeyShortcutRouter>()) router->Add(*this);
}

void KeyShortcut::OnDisable() {
    if (auto* router = Runtime::Current().TryGet<KeyShortcutRouter>()) router->Remove(*this);
}

void KeyShortcutRouter::Add(KeyShortcut& shortcut) {
    Remove(shortcut);
    live_.emplace_back(&shortcut);
}

void KeyShortcutRouter::Remove(KeyShortcut& shortcut) {
    std::erase_if(live_, [&](const Ref<KeyShortcut>& r) {
        KeyShortcut* s = r.GetEvenIfDestroyed();
        return !s || s == &shortcut;
    });
}

void KeyShortcutRouter::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Input || live_.empty()) return;
    Input& input = runtime_.GetInput();
    const UiRouter* router = runtime_.TryGet<UiRouter>();
    clicks_.clear();
    served_.clear();
    for (std::size_t i = live_.size(); i-- > 0;) {
        KeyShortcut* shortcut = live_[i].Get();
        if (!shortcut || shortcut->button.empty() || !input.GetButtonDown(shortcut->button)) continue;
        if (std::find(served_.begin(), served_.end(), shortcut->button) != served_.end()) continue;
        Button* button = shortcut->gameObject().GetComponent<Button>();
        if (!button || !button->IsInteractable()) continue;
        // A key reaches only what a pointer could: nothing under the loading screen or a panel.
        if (router && router->Covering(*button)) continue;
        served_.push_back(shortcut->button);
        clicks_.emplace_back(button);
    }
    served_.clear();  // views into shortcuts a click may destroy
    // An earlier click may have closed the panel of a later one (another input button this frame).
    for (const Ref<Button>& ref : clicks_)
        if (Button* button = ref.Get(); button && button->IsInteractable()) button->OnPointerClick();
    clicks_.clear();
}

void KeyShortcut::Reflect(TypeBuilder<KeyShortcut>& t) {
    t.Field("button", &KeyShortcut::button);
}

}  // namespace engine
