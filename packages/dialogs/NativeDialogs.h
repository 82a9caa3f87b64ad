#pragma once
// The native dialogs the game asks the player through: a message box and a prompt box, each with a
// caption, a message, button labels and a cancellable flag, answered through a callback. The headless
// provider: the open dialog is exposed for the window host to draw and for a script to answer
// (`dialog-reply "LABEL" ["TEXT"]`, or dismissed); dialogs asked for while one is open wait their turn.
// Each dialog is traced as a `dialog` record {message, buttons} when it opens. Main thread only.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"

namespace pkg::dialogs {

enum class DialogKind { MessageBox, PromptBox };

// A dialog as the player sees it.
struct Dialog {
    DialogKind kind = DialogKind::MessageBox;
    std::string caption;
    std::string message;
    std::vector<std::string> buttons;
    bool cancellable = false;
    std::string initialText;  // prompt box: what the text field starts with

    bool IsPrompt() const { return kind == DialogKind::PromptBox; }
};

// How the player answered.
struct DialogResult {
    bool dismissed = false;  // cancelled without pressing a button
    int buttonIndex = -1;    // the pressed button, -1 when dismissed
    std::string button;      // its label, empty when dismissed
    std::string text;        // prompt box: the text in the field
};

using DialogCallback = std::function<void(const DialogResult& result)>;

class NativeDialogs final : public engine::RuntimeModule {
  public:
    explicit NativeDialogs(engine::Runtime& runtime) : runtime_(runtime) {}

    // Shows a message box; `onClosed` runs once, on the main thread, with the player's answer.
    void ShowMessageBox(std::string caption, std::string message, std::vector<std::string> buttons,
                        bool cancellable, DialogCallback onClosed);
    // Shows a prompt box with a text field holding `initialText`; the answer carries the field's text.
    void ShowPromptBox(std::string caption, std::string message, std::string initialText,
                       std::vector<std::string> buttons, bool cancellable, DialogCallback onClosed);

    // The dialog on screen, or null.
    const Dialog* Open() const { return queue_.empty() ? nullptr : &queue_.front().dialog; }
    // Dialogs waiting behind the open one.
    std::size_t Waiting() const { return queue_.empty() ? 0 : queue_.size() - 1; }

    // Presses the open dialog's button labelled exactly `button`, with `text` typed into a prompt's field
    // (its initial text when none is given). The dialog closes and its callback runs before this returns,
    // so a dialog it opens is already open. Returns why nothing was pressed (no dialog, no such button,
    // text for a message box), or nullopt.
    std::optional<std::string> Reply(std::string_view button, std::optional<std::string> text = std::nullopt);
    // Cancels the open dialog, if it is cancellable; returns why not, or nullopt.
    std::optional<std::string> Dismiss();

    // The runtime is ending: open and waiting dialogs are dropped and their callbacks never run.
    void OnShutdown() override { queue_.clear(); }

  private:
    struct Pending {
        Dialog dialog;
        DialogCallback onClosed;
    };

    void Enqueue(Dialog dialog, DialogCallback onClosed);
    void Opened();
    void Close(const DialogResult& result);

    engine::Runtime& runtime_;
    std::deque<Pending> queue_;  // front: the open dialog
};

// Adds the NativeDialogs module.
void InstallDialogs(engine::Runtime& runtime);

}  // namespace pkg::dialogs
