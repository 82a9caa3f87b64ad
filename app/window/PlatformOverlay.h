#pragma once
// What the platform services put over the game in the window, as a phone would show them: banners in
// their corners, a full-screen ad with its close control, a native dialog as a modal box. This part
// decides (what is up, where its controls are, what a press or a key does) and answers through the
// services' own public calls, the same ones the headless script uses; OverlaySdl draws it and feeds it
// the window's events.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"
#include "engine/media/Rect.h"
#include "engine/ui/Text.h"
#include "packages/ads_sdk/AdScreen.h"
#include "packages/dialogs/NativeDialogs.h"

namespace app::window {

// One thing to draw, in reference-canvas coordinates (origin bottom-left, y up).
struct OverlayItem {
    enum class Kind { Fill, Frame, Text };
    Kind kind = Kind::Fill;
    engine::Rect rect;
    engine::Color color;
    std::string text;  // Text: wrapped to the rectangle's width
    int fontSize = 0;  // Text: canvas pixels
    bool bold = false;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
};

// A place on the canvas that does something when pressed.
struct OverlayControl {
    enum class Kind { CloseAd, Banner, DialogButton };
    Kind kind = Kind::CloseAd;
    engine::Rect rect;
    std::string label;  // the banner's unit id, or the dialog button's label
};

// Everything the overlay shows at one moment, drawn in order; the controls' topmost comes last.
struct OverlayLayout {
    std::vector<OverlayItem> items;
    std::vector<OverlayControl> controls;
    bool modal = false;  // a full-screen ad or a dialog is up: the game gets no pointer or keys
};

// The keys the overlay answers to.
enum class OverlayKey { Enter, Escape, Backspace };

class PlatformOverlay {
  public:
    // Lays out `ads` and the open `dialog` (null when none), the prompt's field showing `promptText`.
    static OverlayLayout Layout(const pkg::ads_sdk::AdScreen& ads, const pkg::dialogs::Dialog* dialog,
                                std::string_view promptText);

    // Follows the open dialog: a prompt that has just opened starts its field with its initial text.
    // Called once per frame before the frame's events.
    void Sync(engine::Runtime& runtime);
    // What the runtime's ads and dialogs show now.
    OverlayLayout Layout(engine::Runtime& runtime) const;

    // A pointer press at a canvas point: presses the control under it. True when the overlay took the
    // press (a control was hit, or a full-screen ad or dialog is up and covers the game).
    bool Press(engine::Runtime& runtime, engine::Vector2 point);
    // A key while a dialog is up: Enter presses the first button, Escape dismisses a cancellable
    // dialog, Backspace deletes the last character of a prompt's field. True when the overlay took it.
    bool Key(engine::Runtime& runtime, OverlayKey key);
    // Typed text (UTF-8) for the open prompt's field; true when a prompt took it.
    bool Type(engine::Runtime& runtime, std::string_view text);

    // Keeps the game's input from what the overlay took: while something modal is up the game sees
    // no pointer buttons, keys or axes, and a press the overlay took stays hidden until it is released,
    // so a dialog closing under a held button does not press what lies beneath.
    void Filter(engine::Runtime& runtime, engine::InputFrame& input);

    // Whether a prompt's field is taking text now (the window turns on text input).
    bool PromptOpen() const { return promptOpen_; }
    const std::string& PromptText() const { return text_; }

  private:
    bool Modal(engine::Runtime& runtime) const;
    void Forget();

    // The dialog whose field `text_` belongs to, compared by address and content: the dialog queue
    // reuses its storage, and a new dialog must not inherit an old one's text.
    const pkg::dialogs::Dialog* tracked_ = nullptr;
    pkg::dialogs::Dialog trackedCopy_;
    bool promptOpen_ = false;
    std::string text_;
    bool pointerTaken_ = false;
};

}  // namespace app::window
