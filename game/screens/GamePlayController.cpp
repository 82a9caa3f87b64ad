#include "game/screens/GamePlayController.h"

#include "game/ads/AdsManager.h"

void GamePlayController::Start() {
    AdsManager::Instance()->DestoryBanners();
}
