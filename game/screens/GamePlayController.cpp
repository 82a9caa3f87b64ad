/*
 * Clears the menu banners through AdsManager when the component starts, and registers the screen's
 * button handlers by name.
 */
#include "game/screens/GamePlayController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsManager.h"

void GamePlayController::Start() {
    // GameOverController and LevelController only hide the big banner on leaving; here the banners
    // are destroyed.
    AdsManager::Instance()->DestoryBanners();
}

void GamePlayController::On_Pause_Button_Click() {
    engine::Log::Debug("Pause panel");
}

void GamePlayController::Reflect(engine::TypeBuilder<GamePlayController>& t) {
    t.Method("On_Pause_Button_Click", &GamePlayController::On_Pause_Button_Click)
        .Method("On_UnPause_Button_Click", &GamePlayController::On_UnPause_Button_Click)
        .Method("On_GameOver_Button_Click", &GamePlayController::On_GameOver_Button_Click);
}
