#include "game/screens/MainMenuController.h"

#include "game/ads/AdsManager.h"

void MainMenuController::Init() {
    AdsManager* ads = AdsManager::Instance();
    ads->DisplayBannerAds();
    ads->DisplayBigBannerAds();
}
