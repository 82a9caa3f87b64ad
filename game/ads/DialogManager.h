#pragma once
// The like-and-review chain of native dialogs: do you like the game; if so, review it on the store page
// (the character screen's current item is the reward), else send a suggestion. Its outcome is kept in
// three persistent flags. The first DialogManager of a run registers and survives scene loads; later
// ones destroy their object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/shell/PrefsValue.h"

class CharacterSelectionController;

class DialogManager : public engine::Component {
  public:
    // The store listing page (the APP_URL setting), read at creation; trimmed when opened.
    std::string APP_URL;
    // Set by the first DialogManager of the run and never cleared.
    static inline bool instanceFound = false;
    // The reward named in the review message.
    std::string mysteryItemName = "Gun";
    // The character screen's controller, found when the player agrees to review.
    engine::Ref<CharacterSelectionController> characterSelectionController;

    // The review state, read and written straight through the store: IsReviewPlaced 0 = not asked;
    // 1 with ReviewProcessCanceled 0 = reviewed; both 1 = declined. IsGameOverReview is 1 once the
    // game-over prompt has run.
    PrefsValue<int> IsReviewPlaced{"IsReviewPlaced", 0};
    PrefsValue<int> ReviewProcessCanceled{"ReviewProcessCanceled", 0};
    PrefsValue<int> IsGameOverReview{"IsGameOverReview", 0};

    // The registered instance; null until the first one is created.
    static DialogManager* Instance() { return instance_.Get(); }

    // Starts the chain at the like dialog.
    void DisplayLikeGameDialogs();
    // The review dialog with message `msg`.
    void ReviewApp(std::string msg);
    // The game-over prompt: once per installation, and only while the remote configuration is live.
    void ShowDialogBoxOnGameOver();

    // Registration (or self-destruction of a duplicate).
    void Awake() override;

    static void Reflect(engine::TypeBuilder<DialogManager>& t);

  private:
    void ReviewRefused();
    void SuggestionPrompt();
    void ThanksAfterSuggestion();
    void OpenStorePage();

    static inline engine::Ref<DialogManager> instance_;
};
