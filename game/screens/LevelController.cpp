#include "game/screens/LevelController.h"

#include "game/ads/AdsManager.h"

void LevelController::Exit() {
    AdsManager::Instance()->HideBigBannner();
}
