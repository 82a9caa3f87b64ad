// Each dialog's callback decides the next step from the pressed label, compared exactly. A dismissal,
// or a label the step does not list, ends the chain with the flags untouched; only the review-refused
// "Thanks" records the decline on whatever button it gets. Callbacks hold a Ref, so a manager gone
// before the player answers is not touched.
#include "game/ads/DialogManager.h"

#include <cctype>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/UrlOpener.h"
#include "game/online/WebManager.h"
#include "game/screens/CharacterSelectionController.h"
#include "packages/dialogs/NativeDialogs.h"

using pkg::dialogs::DialogResult;

namespace {

pkg::dialogs::NativeDialogs* Dialogs() {
    auto* dialogs = engine::Runtime::Current().TryGet<pkg::dialogs::NativeDialogs>();
    if (!dialogs) engine::Log::Error("DialogManager: the runtime has no native dialogs; no dialog is shown");
    return dialogs;
}

std::string Trimmed(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    return text.substr(start);
}

// Shows a cancellable message box whose answer reaches `step` while `self` lives.
template <class Step>
void Message(engine::Ref<DialogManager> self, std::string caption, std::string message,
             std::vector<std::string> buttons, Step step) {
    auto* dialogs = Dialogs();
    // Without the service the chain ends here: `step` is not called, so no flag it would set
    // changes.
    if (!dialogs) return;
    dialogs->ShowMessageBox(std::move(caption), std::move(message), std::move(buttons), true,
                            [self, step](const DialogResult& result) {
                                if (DialogManager* manager = self.Get()) step(*manager, result);
                            });
}

}  // namespace

void DialogManager::Awake() {
    // A second manager destroys its whole game object, not only this component, and leaves
    // instance_ and the settings alone.
    if (instanceFound) {
        engine::Destroy(&gameObject());
        return;
    }
    instanceFound = true;
    // The object outlives scene changes, and the review flags it carries last with it.
    engine::DontDestroyOnLoad(gameObject());
    if (!instance_.Get()) instance_ = this;
    APP_URL = engine::Runtime::Current().settings().Get("APP_URL");
    // Trimmed only for the check; APP_URL keeps the raw value, and OpenStorePage trims it again
    // before use.
    if (Trimmed(APP_URL).empty()) engine::Log::Warning("setting APP_URL is not set");
}

void DialogManager::DisplayLikeGameDialogs() {
    // The step captures nothing and receives the manager as `m`, which Message passes only while
    // the Ref still resolves.
    Message(this, "", " Do you like this game ?", {"Yes", "No"}, [](DialogManager& m, const DialogResult& r) {
        if (r.dismissed) return;
        if (r.button == "Yes") {
            // The item name is read when the player answers, not when the question appears, so a
            // name set in between is the one used.
            m.ReviewApp("Please leave a reveiw to unlock the mystery " + m.mysteryItemName);
        } else if (r.button == "No") {
            m.SuggestionPrompt();
        }
    });
}

void DialogManager::ReviewApp(std::string msg) {
    // The refusing label is "NO" here but "No" in the question before. Since labels are compared
    // exactly, each test must match the spelling in its own button list.
    Message(this, "Review", std::move(msg), {"Yes", "NO"}, [](DialogManager& m, const DialogResult& r) {
        if (r.dismissed) return;
        if (r.button == "Yes") {
            m.OpenStorePage();
        } else if (r.button == "NO") {
            m.ReviewRefused();
        }
    });
}

void DialogManager::OpenStorePage() {
    if (auto* opener = engine::Runtime::Current().TryGet<engine::UrlOpener>()) {
        opener->Open(Trimmed(APP_URL));
    } else {
        engine::Log::Error("DialogManager: the runtime has no URL opener; the store page is not opened");
    }
    // Set even when no opener was found, and the unlock below goes ahead as well: the answer
    // counts, not whether a page opened.
    IsReviewPlaced = 1;
    // Only a review placed from the character screen can unlock its current item.
    engine::GameObject* screen = engine::Scenes().Find("Character_Selection_Screen");
    CharacterSelectionController* controller =
        screen ? screen->GetComponent<CharacterSelectionController>() : nullptr;
    // Without that screen, or without a controller on it, the review still counts but nothing is
    // unlocked.
    if (!controller) return;
    characterSelectionController = controller;
    controller->PurchaseSucess();
}

void DialogManager::ReviewRefused() {
    Message(this, "", "Thanks", {"Close"}, [](DialogManager& m, const DialogResult& r) {
        if (r.dismissed) return;
        // A refusal sets IsReviewPlaced too, so that flag alone means the chain reached an end.
        // ReviewProcessCanceled tells a decline from a visit to the store.
        m.IsReviewPlaced = 1;
        m.ReviewProcessCanceled = 1;
    });
}

void DialogManager::SuggestionPrompt() {
    // Does not go through Message, which shows plain message boxes, so it makes its own service
    // check and Ref.
    auto* dialogs = Dialogs();
    if (!dialogs) return;
    // The typed suggestion goes nowhere: there is no service to send it to.
    dialogs->ShowPromptBox("", "Please send us your suggestion. ", "", {"Send"}, true,
                           [self = engine::Ref<DialogManager>(this)](const DialogResult& r) {
                               DialogManager* m = self.Get();
                               if (m && !r.dismissed && r.button == "Send") m->ThanksAfterSuggestion();
                           });
}

void DialogManager::ThanksAfterSuggestion() {
    Message(this, "", "Thanks", {"Close"}, [](DialogManager& m, const DialogResult& r) {
        if (r.dismissed || r.button != "Close") return;
        // Leaves the same flags as a refused review.
        m.IsReviewPlaced = 1;
        m.ReviewProcessCanceled = 1;
    });
}

void DialogManager::ShowDialogBoxOnGameOver() {
    const WebManager* web = WebManager::Instance();
    if (!web) {
        engine::Log::Debug("Web Manager Is Missing");
        return;
    }
    // Tested before IsGameOverReview is set, so a game over without live data does not use up the
    // one prompt.
    if (web->CurrentGameData().Islive != 1) return;
    if (IsGameOverReview != 0) return;
    IsGameOverReview = 1;
    // Both flags start from 0 for the new chain. Yes then Yes ends with 1 and 0, Yes then NO then
    // Close with 1 and 1, and a dismissal on the way leaves 0 and 0.
    IsReviewPlaced = 0;
    ReviewProcessCanceled = 0;
    DisplayLikeGameDialogs();
}

void DialogManager::Reflect(engine::TypeBuilder<DialogManager>& t) {
    // The reset clears both statics. A leftover instanceFound would make the first manager of the
    // next run destroy its own object in Awake.
    t.Field("mysteryItemName", &DialogManager::mysteryItemName)
        .Method("DisplayLikeGameDialogs", &DialogManager::DisplayLikeGameDialogs)
        .Method("ReviewApp", &DialogManager::ReviewApp)
        .Method("ShowDialogBoxOnGameOver", &DialogManager::ShowDialogBoxOnGameOver)
        .OnRuntimeReset([] {
            instanceFound = false;
            instance_.Reset();
        });
}
