/*
 * Shows dialogs one at a time from a queue whose front is the open one. The two Show methods fill
 * in a Dialog and pass it to Enqueue; Reply and Dismiss check the open dialog, build a result and
 * hand it to Close. Close brings up the next dialog, then runs the callback. A refused answer
 * comes back as text and leaves the dialog open.
 */
#include "packages/dialogs/NativeDialogs.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace pkg::dialogs {

namespace {

std::string Quoted(const std::vector<std::string>& labels) {
    std::vector<std::string> quoted;
    for (const auto& label : labels) quoted.push_back(fmt::format("\"{}\"", label));
    return fmt::format("{}", fmt::join(quoted, ", "));
}

}  // namespace

void NativeDialogs::ShowMessageBox(std::string caption, std::string message, std::vector<std::string> buttons,
                                   bool cancellable, DialogCallback onClosed) {
    Dialog dialog;
    dialog.kind = DialogKind::MessageBox;
    dialog.caption = std::move(caption);
    dialog.message = std::move(message);
    dialog.buttons = std::move(buttons);
    dialog.cancellable = cancellable;
    Enqueue(std::move(dialog), std::move(onClosed));
}

void NativeDialogs::ShowPromptBox(std::string caption, std::string message, std::string initialText,
                                  std::vector<std::string> buttons, bool cancellable,
                                  DialogCallback onClosed) {
    Dialog dialog;
    dialog.kind = DialogKind::PromptBox;
    dialog.caption = std::move(caption);
    dialog.message = std::move(message);
    dialog.initialText = std::move(initialText);
    dialog.buttons = std::move(buttons);
    dialog.cancellable = cancellable;
    Enqueue(std::move(dialog), std::move(onClosed));
}

void NativeDialogs::Enqueue(Dialog dialog, DialogCallback onClosed) {
    queue_.push_back({std::move(dialog), std::move(onClosed)});
    // A size of 1 means nothing was open before. Otherwise the dialog waits and Close calls Opened
    // when its turn comes.
    if (queue_.size() == 1) Opened();
}

// Needs a non-empty queue, which both callers ensure.
void NativeDialogs::Opened() {
    const Dialog& d = queue_.front().dialog;
    runtime_.GetTrace().Record("dialog", {{"message", d.message}, {"buttons", d.buttons}});
}

std::optional<std::string> NativeDialogs::Reply(std::string_view button, std::optional<std::string> text) {
    const Dialog* d = Open();
    if (!d) return "no dialog is open";
    // If two buttons share a label, the first is the one pressed. With the buttons Yes and No,
    // "No" gives index 1.
    const auto it = std::find(d->buttons.begin(), d->buttons.end(), button);
    if (it == d->buttons.end()) {
        return fmt::format("the open dialog (\"{}\") has no button \"{}\"; its buttons: {}", d->message,
                           button, d->buttons.empty() ? std::string("none") : Quoted(d->buttons));
    }
    if (text && !d->IsPrompt()) {
        return fmt::format("the open dialog (\"{}\") is a message box and takes no text", d->message);
    }
    DialogResult result;
    result.buttonIndex = static_cast<int>(it - d->buttons.begin());
    result.button = *it;
    // A given text wins even when it is empty; the initial text stands in only when none was
    // passed.
    if (d->IsPrompt()) result.text = text ? std::move(*text) : d->initialText;
    // Logged before Close, which takes the dialog off the queue and leaves `d` dangling.
    engine::Log::Debug("dialog \"{}\" answered \"{}\"", d->message, result.button);
    Close(result);
    return std::nullopt;
}

std::optional<std::string> NativeDialogs::Dismiss() {
    const Dialog* d = Open();
    if (!d) return "no dialog is open";
    if (!d->cancellable) return fmt::format("the open dialog (\"{}\") cannot be dismissed", d->message);
    engine::Log::Debug("dialog \"{}\" dismissed", d->message);
    // The index stays -1 and the label and text stay empty, even for a prompt box with initial
    // text.
    DialogResult result;
    result.dismissed = true;
    Close(result);
    return std::nullopt;
}

void NativeDialogs::Close(const DialogResult& result) {
    // Off the queue before the callback, which may open the next dialog of a chain.
    Pending closed = std::move(queue_.front());
    queue_.pop_front();
    // The next waiting dialog opens before the callback runs. If B waits behind A and A's callback
    // asks for C, then C queues behind B; with nothing waiting, C opens at once.
    if (!queue_.empty()) Opened();
    // Calling an empty std::function would throw, so a dialog may be shown without a callback.
    if (closed.onClosed) closed.onClosed(result);
}

// The module keeps a reference to the runtime, which must therefore outlive it.
void InstallDialogs(engine::Runtime& runtime) {
    runtime.AddModule(std::make_unique<NativeDialogs>(runtime));
}

}  // namespace pkg::dialogs
