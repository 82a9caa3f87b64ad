/*
 * Holds the game at time scale 0 while a question is open, with asking_ making repeated or stray
 * calls harmless.
 */
#include "game/hud/ConfirmPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void ConfirmPanel::Ask() {
    // A second Ask would save the 0 set by the first, and Close would then leave the game frozen.
    if (asking_) return;
    asking_ = true;
    // Guards do not shoot a player who is reading a question.
    timeScaleBefore_ = engine::Time().timeScale;
    engine::Time().timeScale = 0;
    gameObject().SetActive(true);
}

void ConfirmPanel::Confirm() {
    if (!asking_) return;
    // Closing first lets the bound actions run with time restored.
    Close();
    onConfirm.Invoke();
}

void ConfirmPanel::Cancel() {
    if (asking_) Close();
}

void ConfirmPanel::Close() {
    asking_ = false;
    engine::Time().timeScale = timeScaleBefore_;
    gameObject().SetActive(false);
}

void ConfirmPanel::Reflect(engine::TypeBuilder<ConfirmPanel>& t) {
    t.Field("onConfirm", &ConfirmPanel::onConfirm)
        .Method("Ask", &ConfirmPanel::Ask)
        .Method("Confirm", &ConfirmPanel::Confirm)
        .Method("Cancel", &ConfirmPanel::Cancel);
}
