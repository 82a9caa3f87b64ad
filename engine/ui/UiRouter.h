#pragma once
// Routes presses to the UI widgets: by object path for hosts and scripts (click, slide, toggle),
// with a result naming why a press could not be done, from the primary pointer each frame, and from
// a controller through the menu focus: the input buttons "Focus Up", "Focus Down", "Focus Left" and
// "Focus Right" move it to the nearest widget that way a pointer could press (left and right step a
// focused slider instead), "Submit" clicks it.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/RuntimeModule.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Runtime;
class GameObject;

enum class PressStatus {
    Done,
    NoSuchObject,
    InactiveInHierarchy,
    NoWidget,  // the object carries no Button (Slider, Toggle)
    Disabled,  // the widget component itself is disabled
    NotInteractable,
    Covered,       // something drawn over the widget (the loading screen, a panel) takes the press
    InvalidValue,  // a slider value that is not a number
};

// What became of a press by path; `message` says why when it was not done.
struct PressResult {
    PressStatus status = PressStatus::Done;
    std::string message;

    bool ok() const { return status == PressStatus::Done; }
    explicit operator bool() const { return ok(); }
};

class UiRouter final : public RuntimeModule {
  public:
    explicit UiRouter(Runtime& runtime) : runtime_(runtime) {}

    // Clicks the Button at an object path (names from the scene's top level joined by "/").
    PressResult PressButton(std::string_view path);
    // Sets the Slider at a path, running its binding when the value changes.
    PressResult SetSlider(std::string_view path, float value);
    // Sets the Toggle at a path, running its binding when the state changes.
    PressResult SetToggle(std::string_view path, bool on);

    // What a pointer press at the widget's centre reaches instead of it: the object of the topmost
    // raycast graphic there when that belongs to another widget or none, nullptr when the press
    // reaches the widget. Presses by path and key shortcuts obey it as pointer presses do.
    GameObject* Covering(const Selectable& widget) const;
    // The widget a pointer press at the canvas point would reach, if any.
    Selectable* WidgetAt(Vector2 point) const;

    // The widget the primary pointer went down on and still holds, if any.
    Selectable* Pressed() const { return pressed_.Get(); }

    // The widget holding the menu focus, if any; hosts draw a ring round it.
    Selectable* Focused() const { return focused_.Get(); }

    // At the input step: a press and release over the same widget clicks it; a held pointer drags
    // the slider it went down on; the focus moves or clicks. A pointer press drops the focus.
    void OnFrame(FramePhase phase) override;

  private:
    template <class W>
    PressResult Locate(std::string_view path, const char* widget, W*& out) const;
    GameObject* FindAnyByPath(std::string_view path) const;
    void RoutePointer();
    void RouteFocus();
    void Focus(Selectable* widget);

    Runtime& runtime_;
    Ref<Selectable> pressed_;
    Ref<Selectable> focused_;
};

}  // namespace engine
