// Path presses diagnose in the order a level designer would check: does the object exist, is it
// active, does it carry the widget, is the widget enabled, is it interactable, is it covered. Pointer routing
// keeps the widget the press went down on; a release clicks it only when the pointer is still over it, so
// sliding off a button cancels the click.
#include "engine/ui/UiRouter.h"

#include <fmt/format.h>
#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

GameObject* UiRouter::FindAnyByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // Several loaded scenes may hold the same path; an active match wins over an inactive one.
    GameObject* inactive = nullptr;
    for (Scene* scene : runtime_.Scenes().LoadedScenes()) {
        GameObject* o = scene->FindPath(path);
        if (!o) continue;
        if (o->activeInHierarchy()) return o;
        if (!inactive) inactive = o;
    }
    return inactive;
}

template <class W>
PressResult UiRouter::Locate(std::string_view path, const char* widget, W*& out) const {
    out = nullptr;
    GameObject* object = FindAnyByPath(path);
    auto fail = [&](PressStatus status, std::string_view why) {
        return PressResult{status, fmt::format("\"{}\": {}", path, why)};
    };
    if (!object) return fail(PressStatus::NoSuchObject, "no such object");
    if (!object->activeInHierarchy())
        return fail(PressStatus::InactiveInHierarchy, "inactive in the hierarchy");
    W* w = object->GetComponent<W>();
    if (!w) return fail(PressStatus::NoWidget, fmt::format("has no {}", widget));
    if (!w->enabled()) return fail(PressStatus::Disabled, fmt::format("its {} is disabled", widget));
    if (!w->IsInteractable())
        return fail(PressStatus::NotInteractable, fmt::format("its {} is not interactable", widget));
    if (GameObject* cover = Covering(*w))
        return fail(PressStatus::Covered, fmt::format("covered by \"{}\"", cover->Path()));
    out = w;
    return {};
}

PressResult UiRouter::PressButton(std::string_view path) {
    Button* button = nullptr;
    PressResult result = Locate(path, "Button", button);
    if (button) button->Press();
    return result;
}

PressResult UiRouter::SetSlider(std::string_view path, float value) {
    if (std::isnan(value)) {
        return {PressStatus::InvalidValue, fmt::format("\"{}\": a slider value must be a number", path)};
    }
    Slider* slider = nullptr;
    PressResult result = Locate(path, "Slider", slider);
    if (slider) slider->SetValue(value);
    return result;
}

PressResult UiRouter::SetToggle(std::string_view path, bool on) {
    Toggle* toggle = nullptr;
    PressResult result = Locate(path, "Toggle", toggle);
    if (toggle) toggle->SetIsOn(on);
    return result;
}

Selectable* UiRouter::WidgetAt(Vector2 point) const {
    auto hit = RectLayout::Raycast(runtime_.Scenes(), point);
    return hit ? Selectable::For(hit->graphic->gameObject()) : nullptr;
}

GameObject* UiRouter::Covering(const Selectable& widget) const {
    const Rect rect = RectLayout::Compute(widget.gameObject());
    auto hit = RectLayout::Raycast(runtime_.Scenes(), {rect.x + rect.width / 2, rect.y + rect.height / 2});
    // Nothing hit: a widget without a graphic of its own, over nothing that takes presses.
    if (!hit) return nullptr;
    GameObject& top = hit->graphic->gameObject();
    return Selectable::For(top) == &widget ? nullptr : &top;
}

void UiRouter::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    RoutePointer();
    RouteFocus();
}

void UiRouter::Focus(Selectable* widget) {
    focused_ = widget;
}

void UiRouter::RouteFocus() {
    Input& input = runtime_.GetInput();
    if (input.GetMouseButtonDown(0)) Focus(nullptr);
    Selectable* current = focused_.Get();
    if (current && !current->IsInteractable()) Focus(current = nullptr);  // its screen went away
    if (current && input.GetButtonDown("Submit")) {
        current->OnPointerClick();
        return;
    }
    static constexpr std::pair<const char*, Vector2> kDirections[] = {
        {"Focus Up", {0, 1}}, {"Focus Down", {0, -1}}, {"Focus Left", {-1, 0}}, {"Focus Right", {1, 0}}};
    const Vector2* direction = nullptr;
    for (const auto& [button, d] : kDirections)
        if (input.GetButtonDown(button)) direction = &d;
    if (!direction) return;
    // Left and right move a focused slider's value rather than the focus.
    if (auto* slider = dynamic_cast<Slider*>(current); slider && direction->y == 0) {
        slider->Step(direction->x > 0 ? 1 : -1);
        return;
    }

    // Only widgets a pointer could press at their centre: not those under a panel or off the canvas.
    auto centre = [](const Selectable& s) {
        const Rect r = RectLayout::Compute(s.gameObject());
        return Vector2{r.x + r.width / 2, r.y + r.height / 2};
    };
    const Vector2 from = current ? centre(*current) : Vector2{};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : runtime_.Scenes().FindObjectsOfType<Selectable>()) {
        if (s == current || !s->IsInteractable()) continue;
        const Vector2 at = centre(*s);
        if (!RectLayout::Canvas().Contains(at.x, at.y) || WidgetAt(at) != s) continue;
        float score;
        if (current) {
            // Nearest along the direction, and a step aside counts double.
            const Vector2 delta{at.x - from.x, at.y - from.y};
            const float along = delta.x * direction->x + delta.y * direction->y;
            if (along <= 1) continue;
            score = along + 2 * std::fabs(delta.x * direction->y - delta.y * direction->x);
        } else {
            // The first press starts at the top-left widget.
            score = (RectLayout::kCanvasHeight - at.y) * 4 + at.x;
        }
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

void UiRouter::RoutePointer() {
    Input& input = runtime_.GetInput();
    const Vector2 point = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        if (Selectable* stale = pressed_.Get()) stale->SetPressed(false);
        Selectable* target = WidgetAt(point);
        pressed_ = target && target->IsInteractable() ? target : nullptr;
        if (Selectable* s = pressed_.Get()) {
            s->SetPressed(true);
            s->OnPointerDown(point);
        }
        return;
    }
    Selectable* held = pressed_.Get();
    if (!held) return;
    if (input.GetMouseButton(0)) {
        if (held->IsInteractable()) held->OnDrag(point);
        return;
    }
    // Released (or the press was lost between frames).
    held->SetPressed(false);
    pressed_ = nullptr;
    if (held->IsInteractable() && WidgetAt(point) == held) held->OnPointerClick();
}

}  // namespace engine
