#pragma once
// The game's display advertising through the ads SDK: the standard banner (bottom-left) and the big
// banner (top-left), the interstitial, and the app-open ad shown once as soon as it loads. One per run
// (Singleton<AdsManager>). The SDK delivers every callback on the main thread, so the handlers touch
// this component's state from the main thread only.
//
// Trace: each operation the game calls is an `ads` line {call}; each SDK callback handled is an `ads`
// line {call: handler, format}. Steps an operation or handler takes inside are not traced again.
#include <memory>
#include <optional>

#include "engine/core/Reflect.h"
#include "game/shell/Singleton.h"
#include "packages/ads_sdk/AdTypes.h"

namespace pkg::ads_sdk {
class AdsSdk;
class AppOpenAd;
class BannerView;
class InterstitialAd;
}  // namespace pkg::ads_sdk

class AdsManager : public Singleton<AdsManager> {
  public:
    // Banner geometry in density-independent pixels.
    static constexpr pkg::ads_sdk::AdSize kBannerSize{320, 50};
    static constexpr pkg::ads_sdk::AdSize kBigBannerSize{200, 170};
    // Where each banner sits: the screens' own controls must stay clear of both.
    struct BannerSlot {
        const char* name;
        pkg::ads_sdk::AdSize size;
        pkg::ads_sdk::AdPosition position;
    };
    static constexpr BannerSlot kBannerSlot{"banner", kBannerSize, pkg::ads_sdk::AdPosition::BottomLeft};
    static constexpr BannerSlot kBigBannerSlot{"big banner", kBigBannerSize,
                                               pkg::ads_sdk::AdPosition::TopLeft};

    // The standard banner, the big banner, the current interstitial, and the loaded app-open ad until
    // it is dismissed or fails to present. A destroyed banner stays held until the next RequestBanners.
    std::shared_ptr<pkg::ads_sdk::BannerView> bannerView;
    std::shared_ptr<pkg::ads_sdk::BannerView> bigBannerView;
    std::shared_ptr<pkg::ads_sdk::InterstitialAd> interstitial;
    std::shared_ptr<pkg::ads_sdk::AppOpenAd> appOpenAd;
    // True while the app-open ad is on screen.
    bool isShowingAppOpenAd = false;
    // True until the first app-open ad of the run has loaded.
    bool isAppFirstOpen = true;

    // Registration, then InitAds.
    void Awake() override;

    // Initialises the SDK and makes the first requests: interstitial, banner, big banner, app-open ad.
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
    // Shows the loaded app-open ad, banners hidden meanwhile; nothing while one shows or none is held.
    void ShowAppOpenAds();

    static void Reflect(engine::TypeBuilder<AdsManager>& t);

  private:
    static pkg::ads_sdk::AdRequest CreateAdRequest() { return {}; }
    // The run's SDK; null, with an error line, when the runtime has none.
    static pkg::ads_sdk::AdsSdk* Sdk();

    void RequestBanner();
    void RequestBigBanner();
    void RequestInterstitial();
    void ShowIntertitial();
    void RequestAppOpenAds();
    void ShowAppOpen();
    void OnAppOpenAdLoaded(std::shared_ptr<pkg::ads_sdk::AppOpenAd> ad,
                           const std::optional<pkg::ads_sdk::AdError>& error);
    void DisplayBanner();
    void DisplayBigBanner();

    // Standard banner handlers.
    void HandleOnAdLoaded();
    void HandleAdFailedToLoad(const pkg::ads_sdk::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    // Big banner handlers.
    void HandleBigBannerOnAdLoaded();
    void HandleAdeBigBannerFailedToLoad(const pkg::ads_sdk::AdError& error);
    void HandleeBigBannerAdOpened();
    void HandleeBigBannerAdClosed();
    // Interstitial handlers.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const pkg::ads_sdk::AdError& error);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void Interstitial_OnAdFailedToShow(const pkg::ads_sdk::AdError& error);
    // App-open handlers.
    void HandleAppOpenAdDismissed();
    void HandleAppOpenAdFailedToPresent(const pkg::ads_sdk::AdError& error);
    void HandleAppOpenAdPresented();
    void HandleAppOpenAdImpressionRecorded();
    void HandleAppOpenAdPaid(const pkg::ads_sdk::AdValue& value);
};
