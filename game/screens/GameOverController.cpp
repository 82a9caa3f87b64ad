#include "game/screens/GameOverController.h"

#include <algorithm>

#include "game/ads/AdsManager.h"
#include "game/shell/DataManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void GameOverController::Init() {
    DisplayScore();
    AdsManager* ads = AdsManager::Instance();
    ads->DisplayBigBannerAds();
    ads->DisplayBannerAds();
}

void GameOverController::Exit() {
    AdsManager::Instance()->HideBigBannner();
}

void GameOverController::DisplayScore() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    if (data->isMissionComplete) {
        Show(MissionCompleteSprite, true);
        Show(GaverOverSprite, false);
        Show(nextMissionButton, true);
        missiontoUnlock = std::min(data->selectedMission + 1, 6);
        data->SetLevel(DataManager::LevelKey(missiontoUnlock));
    } else {
        Show(MissionCompleteSprite, false);
        Show(GaverOverSprite, true);
        Show(nextMissionButton, false);
    }
}

void GameOverController::Reflect(engine::TypeBuilder<GameOverController>& t) {
    t.Field("GaverOverSprite", &GameOverController::GaverOverSprite)
        .Field("MissionCompleteSprite", &GameOverController::MissionCompleteSprite)
        .Field("nextMissionButton", &GameOverController::nextMissionButton)
        .Field("missiontoUnlock", &GameOverController::missiontoUnlock);
}
