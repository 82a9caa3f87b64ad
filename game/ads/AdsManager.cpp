#include "game/ads/AdsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

void AdsManager::Record(std::string_view call) {
    engine::Runtime::Current().GetTrace().Record("ads", {{"call", std::string(call)}});
}

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    if (IsDuplicate()) return;
    InitAds();
}

void AdsManager::InitAds() {
    Record("InitAds");
    bannerHeld = bigBannerHeld = true;
}

void AdsManager::RequestBanners() {
    Record("RequestBanners");
    bannerHeld = bigBannerHeld = true;
    bannerShown = bigBannerShown = false;
}

void AdsManager::DestoryBanners() {
    Record("DestoryBanners");
    bannerHeld = bigBannerHeld = false;
    bannerShown = bigBannerShown = false;
}

void AdsManager::DisplayBannerAds() {
    Record("DisplayBannerAds");
    if (!bannerHeld) return;
    engine::Log::Info(" Bannners ads Display");
    bannerShown = true;
}

void AdsManager::DisplayBigBannerAds() {
    Record("DisplayBigBannerAds");
    if (!bigBannerHeld) return;
    engine::Log::Info(" Bannners ads Display");
    bigBannerShown = true;
}

void AdsManager::HideBannner() {
    Record("HideBannner");
    if (bannerHeld) bannerShown = false;
}

void AdsManager::HideBigBannner() {
    Record("HideBigBannner");
    if (bigBannerHeld) bigBannerShown = false;
}

void AdsManager::ShowFullScreenAds() {
    Record("ShowFullScreenAds");
}

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
    t.Method("RequestBanners", &AdsManager::RequestBanners)
        .Method("DestoryBanners", &AdsManager::DestoryBanners)
        .Method("DisplayBannerAds", &AdsManager::DisplayBannerAds)
        .Method("DisplayBigBannerAds", &AdsManager::DisplayBigBannerAds)
        .Method("HideBannner", &AdsManager::HideBannner)
        .Method("HideBigBannner", &AdsManager::HideBigBannner)
        .Method("ShowFullScreenAds", &AdsManager::ShowFullScreenAds)
        .OnRuntimeReset(&Singleton<AdsManager>::ResetInstance);
}
