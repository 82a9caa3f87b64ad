#pragma once
// Keyboard shortcuts for buttons: a KeyShortcut names an input button ("Cancel", "Objectives"); when
// that button goes down, the Button on the shortcut's object is clicked as a pointer click would.
// The game names input buttons only; which key the host maps to each is the host's business.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/RuntimeModule.h"
#include "engine/ui/Button.h"

namespace engine {

class Runtime;

// Clicks the Button on its object when its input button goes down (see KeyShortcutRouter for which
// one wins when several share a button).
class KeyShortcut : public Component {
  public:
    // The engine input button name that presses the Button.
    std::string button;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<KeyShortcut>& t);
};

// Delivers the shortcuts at the input step, before any Update. One press clicks at most one Button:
// of the shortcuts of that input button whose Button is interactable and not covered (as a pointer
// press at its centre would find it; see UiRouter::Covering) when the frame's input arrives,
// the one enabled last, which is the panel opened last and so the one in front. Deciding all of a
// frame's clicks before running any keeps a click that opens a panel from reaching that panel's own
// shortcut in the same frame.
class KeyShortcutRouter final : public RuntimeModule {
  public:
    explicit KeyShortcutRouter(Runtime& runtime) : runtime_(runtime) {}

    // A shortcut becomes live (enabled) or stops being live (disabled).
    void Add(KeyShortcut& shortcut);
    void Remove(KeyShortcut& shortcut);

    void OnFrame(FramePhase phase) override;

  private:
    Runtime& runtime_;
    std::vector<Ref<KeyShortcut>> live_;    // enabling order, oldest first
    std::vector<Ref<Button>> clicks_;       // this frame's buttons to click, reused
    std::vector<std::string_view> served_;  // input buttons already given a click this frame
};

}  // namespace engine
