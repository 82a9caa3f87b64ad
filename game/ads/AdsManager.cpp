// Every ad object is held by this component and every handler is subscribed with this component as
// its owner, so freeing the component frees the ads and no answer reaches a dead handler. The app-open
// ad is the exception: the SDK holds it while it loads, so its load callback checks a Ref first.
// Operations the game calls are split into a traced entry and an untraced body, so the trace shows
// what the screens asked for and which callbacks arrived, not the steps in between.
#include "game/ads/AdsManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsTrace.h"
#include "packages/ads_sdk/AdsSdk.h"

using pkg::ads_sdk::AdError;
using pkg::ads_sdk::AdsSdk;
using pkg::ads_sdk::AdValue;
using pkg::ads_sdk::AppOpenAd;
using pkg::ads_sdk::BannerView;

namespace {

// Held and not destroyed: DestoryBanners leaves the field set, and a destroyed view shows nothing.
bool Usable(const std::shared_ptr<BannerView>& view) {
    return view && !view->IsDestroyed();
}

}  // namespace

// Looks the SDK up on each call instead of caching it, so each request made without one logs its
// own error line.
AdsSdk* AdsManager::Sdk() {
    AdsSdk* sdk = engine::Runtime::Current().TryGet<AdsSdk>();
    if (!sdk) engine::Log::Error("AdsManager: the runtime has no ads SDK; no ad is requested or shown");
    return sdk;
}

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    // A duplicate stops here, before InitAds, so it creates no ads and sends no requests of its
    // own.
    if (IsDuplicate()) return;
    InitAds();
}

// A repeat call replaces both banners and the interstitial and starts another app-open load, whose
// ad takes the place of the held one when it arrives. The call is traced before the SDK check, so
// it shows in the trace even when nothing can be requested.
void AdsManager::InitAds() {
    RecordAdsCall("InitAds");
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // Loads need not wait for initialisation; nothing here depends on its outcome.
    sdk->Initialize([](const pkg::ads_sdk::InitializationStatus&) {});
    // The untraced bodies are used from here on, so a launch leaves one InitAds call in the trace
    // and no RequestBanners line beside it.
    RequestInterstitial();
    RequestBanner();
    RequestBigBanner();
    RequestAppOpenAds();
}

void AdsManager::RequestBanners() {
    RecordAdsCall("RequestBanners");
    RequestBanner();
    RequestBigBanner();
}

void AdsManager::RequestBanner() {
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // The old view is destroyed before the field is overwritten, because afterwards this component
    // has no pointer left to reach it by.
    if (bannerView) bannerView->Destroy();
    bannerView = sdk->CreateBannerView(AdsSetting("BANNER_ID"), kBannerSlot.size, kBannerSlot.position);
    // The handlers are attached before LoadAd, so the outcome of the load cannot arrive while
    // nobody listens.
    bannerView->onAdLoaded.Subscribe([this] { HandleOnAdLoaded(); }, this);
    bannerView->onAdFailedToLoad.Subscribe([this](const AdError& e) { HandleAdFailedToLoad(e); }, this);
    bannerView->onAdOpening.Subscribe([this] { HandleAdOpened(); }, this);
    bannerView->onAdClosed.Subscribe([this] { HandleAdClosed(); }, this);
    bannerView->LoadAd(CreateAdRequest());
}

// Follows the steps of RequestBanner with its own setting, slot and handlers. The two banners
// share no state, so one can fail to load while the other is shown.
void AdsManager::RequestBigBanner() {
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    if (bigBannerView) bigBannerView->Destroy();
    bigBannerView =
        sdk->CreateBannerView(AdsSetting("BIG_BANNER_ID"), kBigBannerSlot.size, kBigBannerSlot.position);
    bigBannerView->onAdLoaded.Subscribe([this] { HandleBigBannerOnAdLoaded(); }, this);
    bigBannerView->onAdFailedToLoad.Subscribe([this](const AdError& e) { HandleAdeBigBannerFailedToLoad(e); },
                                              this);
    bigBannerView->onAdOpening.Subscribe([this] { HandleeBigBannerAdOpened(); }, this);
    bigBannerView->onAdClosed.Subscribe([this] { HandleeBigBannerAdClosed(); }, this);
    bigBannerView->LoadAd(CreateAdRequest());
}

void AdsManager::DestoryBanners() {
    RecordAdsCall("DestoryBanners");
    // The list holds copies of both pointers, and the fields themselves stay set. The display and
    // hide methods then skip the destroyed views through Usable until a new request replaces them.
    for (const auto& view : {bannerView, bigBannerView}) {
        if (!view) continue;
        view->Hide();
        view->Destroy();
    }
}

void AdsManager::DisplayBannerAds() {
    RecordAdsCall("DisplayBannerAds");
    DisplayBanner();
}

void AdsManager::DisplayBigBannerAds() {
    RecordAdsCall("DisplayBigBannerAds");
    DisplayBigBanner();
}

// Shared by the game's call, a failed app-open load and the end of an app-open ad. A missing or
// destroyed banner is skipped without a log line, and none is requested in its place.
void AdsManager::DisplayBanner() {
    if (!Usable(bannerView)) return;
    engine::Log::Debug(" Bannners ads Display");
    bannerView->Show();
}

void AdsManager::DisplayBigBanner() {
    if (!Usable(bigBannerView)) return;
    // The text is the same as in DisplayBanner, so this log line alone does not tell which banner
    // was shown.
    engine::Log::Debug(" Bannners ads Display");
    bigBannerView->Show();
}

// The call is traced even when there is no usable banner, so the trace line means that hiding was
// asked for, not that something was hidden.
void AdsManager::HideBannner() {
    RecordAdsCall("HideBannner");
    if (Usable(bannerView)) bannerView->Hide();
}

void AdsManager::HideBigBannner() {
    RecordAdsCall("HideBigBannner");
    if (Usable(bigBannerView)) bigBannerView->Hide();
}

void AdsManager::HandleOnAdLoaded() {
    RecordAdsHandler("HandleOnAdLoaded", "banner");
    engine::Log::Debug("OnAdLoaded event received.");
}

// A failed load is only traced and logged. Nothing retries it until RequestBanners or InitAds runs
// again.
void AdsManager::HandleAdFailedToLoad(const AdError& error) {
    RecordAdsHandler("HandleAdFailedToLoad", "banner");
    engine::Log::Debug("HandleFailedToReceiveAd event received with message: {}", error.message);
}

void AdsManager::HandleAdOpened() {
    RecordAdsHandler("HandleAdOpened", "banner");
    engine::Log::Debug("HandleAdOpened event received");
}

void AdsManager::HandleAdClosed() {
    RecordAdsHandler("HandleAdClosed", "banner");
    engine::Log::Debug("HandleAdClosed event received");
}

// The big banner's handlers pass the same "banner" format as the standard ones, so in the trace
// only the handler name tells the two apart.
void AdsManager::HandleBigBannerOnAdLoaded() {
    RecordAdsHandler("HandleBigBannerOnAdLoaded", "banner");
    engine::Log::Debug("OnAdLoaded event received.");
}

void AdsManager::HandleAdeBigBannerFailedToLoad(const AdError& error) {
    RecordAdsHandler("HandleAdeBigBannerFailedToLoad", "banner");
    engine::Log::Debug("HandleFailedToReceiveAd event received with message: {}", error.message);
}

void AdsManager::HandleeBigBannerAdOpened() {
    RecordAdsHandler("HandleeBigBannerAdOpened", "banner");
    engine::Log::Debug("HandleAdOpened event received");
}

void AdsManager::HandleeBigBannerAdClosed() {
    RecordAdsHandler("HandleeBigBannerAdClosed", "banner");
    engine::Log::Debug("HandleAdClosed event received");
}

// Replaces the held interstitial, whatever its state, and starts loading the new one. Also called
// from HandleInterstitialClosed, that is, from inside the old ad's onAdClosed event, so the old ad
// is unsubscribed, destroyed and let go while it is still delivering that event.
void AdsManager::RequestInterstitial() {
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    if (interstitial) {
        // Detaching first keeps events of the old ad away from the new one's handling: a close
        // reported during or after Destroy would otherwise run HandleInterstitialClosed and
        // request yet another interstitial.
        interstitial->onAdLoaded.UnsubscribeOwner(this);
        interstitial->onAdFailedToLoad.UnsubscribeOwner(this);
        interstitial->onAdOpening.UnsubscribeOwner(this);
        interstitial->onAdClosed.UnsubscribeOwner(this);
        interstitial->onAdFailedToShow.UnsubscribeOwner(this);
        interstitial->Destroy();
    }
    // From here the field refers to an ad that is not loaded yet, so a show request that comes too
    // early takes the replacing branch of ShowIntertitial.
    interstitial = sdk->CreateInterstitial(AdsSetting("FULLSCREEN_ID"));
    interstitial->onAdLoaded.Subscribe([this] { HandleInterstitialLoaded(); }, this);
    interstitial->onAdFailedToLoad.Subscribe([this](const AdError& e) { HandleInterstitialFailedToLoad(e); },
                                             this);
    interstitial->onAdOpening.Subscribe([this] { HandleInterstitialOpened(); }, this);
    interstitial->onAdClosed.Subscribe([this] { HandleInterstitialClosed(); }, this);
    interstitial->onAdFailedToShow.Subscribe([this](const AdError& e) { Interstitial_OnAdFailedToShow(e); },
                                             this);
    interstitial->LoadAd(CreateAdRequest());
}

void AdsManager::ShowFullScreenAds() {
    RecordAdsCall("ShowFullScreenAds");
    // Logged before ShowIntertitial acts, because that call may swap the interstitial for a new
    // one and the state found by the request would be lost.
    engine::Log::Debug("ShowFullScreenAds: interstitial {}", !interstitial              ? "missing"
                                                             : interstitial->IsLoaded() ? "loaded"
                                                                                        : "not loaded");
    ShowIntertitial();
}

void AdsManager::ShowIntertitial() {
    // With none held, nothing is requested either; the first interstitial comes from InitAds.
    if (!interstitial) return;
    if (interstitial->IsLoaded()) {
        // The replacement is not requested here but in HandleInterstitialClosed, once the player
        // is done with this one.
        interstitial->Show();
        return;
    }
    // Loading, failed or stale: replace it, so a later request finds a fresh one.
    RequestInterstitial();
}

void AdsManager::HandleInterstitialLoaded() {
    RecordAdsHandler("HandleInterstitialLoaded", "interstitial");
    engine::Log::Debug("HandleInterstitialLoaded event received");
}

// Does not retry. The failed interstitial stays held until the next ShowFullScreenAds finds it not
// loaded and replaces it.
void AdsManager::HandleInterstitialFailedToLoad(const AdError& error) {
    RecordAdsHandler("HandleInterstitialFailedToLoad", "interstitial");
    engine::Log::Debug("HandleInterstitialFailedToLoad event received with message: {}", error.message);
}

void AdsManager::HandleInterstitialOpened() {
    RecordAdsHandler("HandleInterstitialOpened", "interstitial");
    engine::Log::Debug("HandleInterstitialOpened event received");
}

void AdsManager::HandleInterstitialClosed() {
    RecordAdsHandler("HandleInterstitialClosed", "interstitial");
    // Requests the next interstitial at once, so it has the time until the next ShowFullScreenAds
    // to load.
    RequestInterstitial();
    engine::Log::Debug("HandleInterstitialClosed event received");
}

void AdsManager::Interstitial_OnAdFailedToShow(const AdError& /*error*/) {
    // Ignored: the same interstitial stays held and the next show request tries it again.
    RecordAdsHandler("Interstitial_OnAdFailedToShow", "interstitial");
}

void AdsManager::RequestAppOpenAds() {
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // Unlike the other ads, nothing is stored while this one loads: appOpenAd keeps its earlier
    // value, null on the first request, until OnAppOpenAdLoaded receives the new ad.
    sdk->LoadAppOpenAd(AdsSetting("OPEN_ADS_ID"), pkg::ads_sdk::ScreenOrientation::LandscapeRight,
                       CreateAdRequest(),
                       [self = engine::Ref<AdsManager>(this)](std::shared_ptr<AppOpenAd> ad,
                                                              const std::optional<AdError>& error) {
                           // If the manager is gone, the ad is not stored anywhere and this
                           // callback's share in it ends with the call.
                           if (AdsManager* manager = self.Get())
                               manager->OnAppOpenAdLoaded(std::move(ad), error);
                       });
}

void AdsManager::OnAppOpenAdLoaded(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error) {
    // An answer with neither an error nor an ad counts as a failure too, so the code below can
    // rely on a non-null ad.
    if (error || !ad) {
        RecordAdsHandler("HandleAppOpenAdFailedToLoad", "app_open");
        engine::Log::Debug(" Error in loading open App ads");
        // With no app-open ad to come first, the standard banner is shown right away; the big
        // banner is left as it is.
        DisplayBanner();
        return;
    }
    RecordAdsHandler("HandleAppOpenAdLoaded", "app_open");
    appOpenAd = std::move(ad);
    // The first load that succeeds shows itself; an ad from a later load waits in appOpenAd for
    // ShowAppOpenAds. A failed load returns above and leaves the flag true, so a success after it
    // still counts as the first.
    if (isAppFirstOpen) {
        isAppFirstOpen = false;
        ShowAppOpen();
    }
}

void AdsManager::ShowAppOpenAds() {
    RecordAdsCall("ShowAppOpenAds");
    ShowAppOpen();
}

void AdsManager::ShowAppOpen() {
    // isShowingAppOpenAd turns true in the presented callback, not here, so a second request made
    // between Show and that callback passes this check. The unsubscribing below is what covers
    // that case.
    if (isShowingAppOpenAd || !appOpenAd) return;
    // Hidden rather than destroyed, so the dismissed and failed-to-present handlers can show the
    // same views again without a new load.
    if (Usable(bannerView)) bannerView->Hide();
    if (Usable(bigBannerView)) bigBannerView->Hide();
    AppOpenAd& ad = *appOpenAd;
    // A second show request must not subscribe the handlers twice.
    ad.onAdDismissed.UnsubscribeOwner(this);
    ad.onAdFailedToPresent.UnsubscribeOwner(this);
    ad.onAdPresented.UnsubscribeOwner(this);
    ad.onAdImpressionRecorded.UnsubscribeOwner(this);
    ad.onAdPaid.UnsubscribeOwner(this);
    ad.onAdDismissed.Subscribe([this] { HandleAppOpenAdDismissed(); }, this);
    ad.onAdFailedToPresent.Subscribe([this](const AdError& e) { HandleAppOpenAdFailedToPresent(e); }, this);
    ad.onAdPresented.Subscribe([this] { HandleAppOpenAdPresented(); }, this);
    ad.onAdImpressionRecorded.Subscribe([this] { HandleAppOpenAdImpressionRecorded(); }, this);
    ad.onAdPaid.Subscribe([this](const AdValue& v) { HandleAppOpenAdPaid(v); }, this);
    ad.Show();
}

void AdsManager::HandleAppOpenAdDismissed() {
    RecordAdsHandler("HandleAppOpenAdDismissed", "app_open");
    engine::Log::Debug("AppOpenAd dismissed.");
    // Cleared ahead of the null check, so a dismissal that finds no held ad still lets the next
    // one be shown.
    isShowingAppOpenAd = false;
    if (!appOpenAd) return;
    appOpenAd->Destroy();
    // An app-open ad is used once. No new one is requested here, so ShowAppOpenAds does nothing
    // until another InitAds has loaded one.
    appOpenAd.reset();
    engine::Log::Debug("AppOpenAd dismissed.");
    // Which banners were visible before the ad is not remembered: both are shown if they are
    // usable, even one the game had hidden.
    DisplayBanner();
    DisplayBigBanner();
}

void AdsManager::HandleAppOpenAdFailedToPresent(const AdError& error) {
    RecordAdsHandler("HandleAppOpenAdFailedToPresent", "app_open");
    isShowingAppOpenAd = false;
    engine::Log::Debug("AppOpenAd present failed, error: {}", error.message);
    if (!appOpenAd) return;
    // The same cleanup as after a dismissal. ShowAppOpen hid the banners before it called Show, so
    // without the calls below they would stay hidden although no ad appeared.
    appOpenAd->Destroy();
    appOpenAd.reset();
    DisplayBanner();
    DisplayBigBanner();
}

void AdsManager::HandleAppOpenAdPresented() {
    RecordAdsHandler("HandleAppOpenAdPresented", "app_open");
    isShowingAppOpenAd = true;
    engine::Log::Debug("AppOpenAd presented.");
}

void AdsManager::HandleAppOpenAdImpressionRecorded() {
    RecordAdsHandler("HandleAppOpenAdImpressionRecorded", "app_open");
    // The trace record is written at once, while the log line is handed to the SDK to run on the
    // main thread. The lambda captures nothing, so it does not depend on this manager still
    // existing when it runs.
    if (AdsSdk* sdk = Sdk())
        sdk->RunOnMainThread([] { engine::Log::Debug("AppOpenAd recorded an impression."); });
}

void AdsManager::HandleAppOpenAdPaid(const AdValue& value) {
    RecordAdsHandler("HandleAppOpenAdPaid", "app_open");
    // The amount is logged in micros, without conversion: 1.5 units of the currency appear as
    // 1500000.
    engine::Log::Debug("{0} (currency: {1}, value: {2}", "AppOpenAd received a paid event.",
                       value.currencyCode, value.valueMicros);
}

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
    // The registered names are strings of their own, odd spellings included. Renaming a C++ method
    // does not change them, and whatever finds an operation by name depends on the string.
    // ResetInstance is hooked in so that ResetTypeStatics drops the instance of an earlier run.
    t.Method("InitAds", &AdsManager::InitAds)
        .Method("RequestBanners", &AdsManager::RequestBanners)
        .Method("DestoryBanners", &AdsManager::DestoryBanners)
        .Method("DisplayBannerAds", &AdsManager::DisplayBannerAds)
        .Method("DisplayBigBannerAds", &AdsManager::DisplayBigBannerAds)
        .Method("HideBannner", &AdsManager::HideBannner)
        .Method("HideBigBannner", &AdsManager::HideBigBannner)
        .Method("ShowFullScreenAds", &AdsManager::ShowFullScreenAds)
        .Method("ShowAppOpenAds", &AdsManager::ShowAppOpenAds)
        .OnRuntimeReset(&Singleton<AdsManager>::ResetInstance);
}
