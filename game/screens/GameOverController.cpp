/*
 * Shows how the stage just played ended and turns the player's next choice into a mission number
 * and a state change. Init calls DisplayScore, which reads isMissionComplete and, after a win,
 * puts the mission to open in missiontoUnlock and sets its level flag. The next-mission button
 * later copies that field into selectedMission, so DisplayScore has to run first. The next, retry
 * and select buttons lead to the LOADING state, the back button to MAIN_MENU.
 */
#include "game/screens/GameOverController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DialogManager.h"
#include "game/screens/ScreenNavigation.h"
#include "game/shell/DataManager.h"

void GameOverController::Init() {
    DisplayScore();
    AdsManager* ads = AdsManager::Instance();
    ads->DisplayBigBannerAds();
    ads->DisplayBannerAds();
    // The once-per-installation like-and-review prompt, offered as the result is shown.
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->ShowDialogBoxOnGameOver();
}

void GameOverController::Exit() {
    AdsManager::Instance()->HideBigBannner();
}

void GameOverController::DisplayScore() {
    DataManager* data = screens::DataOrError();
    // Without a DataManager both pictures and the button stay as they were.
    if (!data) return;
    if (data->isMissionComplete) {
        engine::SetActive(MissionCompleteSprite, true);
        engine::SetActive(GaverOverSprite, false);
        engine::SetActive(nextMissionButton, true);
        // Clearing mission 2 gives min(3, 6) = 3 and opens mission 3. Clearing mission 6 gives
        // min(7, 6) = 6, so its own flag is set again and the next-mission button replays it.
        missiontoUnlock = std::min(data->selectedMission + 1, kLastMission);
        data->SetLevel(DataManager::LevelKey(missiontoUnlock));
    } else {
        engine::SetActive(MissionCompleteSprite, false);
        engine::SetActive(GaverOverSprite, true);
        // missiontoUnlock keeps its earlier value on this path, so the button that would use it is
        // hidden.
        engine::SetActive(nextMissionButton, false);
    }
}

void GameOverController::OnNextMissionButtonClick() {
    // Without a DataManager the state still changes, but selectedMission is not written.
    if (DataManager* data = screens::DataOrError()) data->selectedMission = missiontoUnlock;
    screens::ChangeState(GameManager::State::LOADING);
}

void GameOverController::OnTryAgainButtonClick() {
    // Leaving selectedMission untouched is what makes this a retry.
    screens::ChangeState(GameManager::State::LOADING);
}

void GameOverController::OnSelectMissionButtonClick(int i) {
    if (i < 0 || i > kLastMission) {
        engine::Log::Error("OnSelectMissionButtonClick({}): missions are 0 to {}; ignored", i, kLastMission);
        return;
    }
    if (DataManager* data = screens::DataOrError()) data->selectedMission = i;
    screens::ChangeState(GameManager::State::LOADING);
}

void GameOverController::OnBackButtonClick() {
    screens::ChangeState(GameManager::State::MAIN_MENU);
}

void GameOverController::Reflect(engine::TypeBuilder<GameOverController>& t) {
    t.Field("GaverOverSprite", &GameOverController::GaverOverSprite)
        .Field("MissionCompleteSprite", &GameOverController::MissionCompleteSprite)
        .Field("nextMissionButton", &GameOverController::nextMissionButton)
        .Field("missiontoUnlock", &GameOverController::missiontoUnlock)
        .Method("DisplayScore", &GameOverController::DisplayScore)
        .Method("OnNextMissionButtonClick", &GameOverController::OnNextMissionButtonClick)
        .Method("OnTryAgainButtonClick", &GameOverController::OnTryAgainButtonClick)
        .Method("OnSelectMissionButtonClick", &GameOverController::OnSelectMissionButtonClick)
        .Method("OnBackButtonClick", &GameOverController::OnBackButtonClick)
        .Method("OnMAinMenuButtonClick", &GameOverController::OnMAinMenuButtonClick);
}
