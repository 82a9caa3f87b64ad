#pragma once
// The game's display advertising: the standard and big banners and the interstitial. One per run
// (Singleton<AdsManager>), created on first use. Every operation is recorded in the trace as an `ads`
// line named after it.
#include <string_view>

#include "engine/core/TypeRegistry.h"
#include "game/shell/Singleton.h"

class AdsManager : public Singleton<AdsManager> {
  public:
    // Whether each banner view exists and whether it is on screen.
    bool bannerHeld = false;
    bool bannerShown = false;
    bool bigBannerHeld = false;
    bool bigBannerShown = false;

    // Registration, then InitAds.
    void Awake() override;

    // Makes the first requests of the run.
    void InitAds();
    // Rebuilds both banners.
    void RequestBanners();
    // Hides and destroys both banners.
    void DestoryBanners();
    // Shows the standard banner if it exists.
    void DisplayBannerAds();
    // Shows the big banner if it exists.
    void DisplayBigBannerAds();
    // Hides the standard banner if it exists.
    void HideBannner();
    // Hides the big banner if it exists.
    void HideBigBannner();
    // Shows the interstitial if one is loaded, else requests a new one.
    void ShowFullScreenAds();

    static void Reflect(engine::TypeBuilder<AdsManager>& t);

  private:
    static void Record(std::string_view call);
};
