// AdsManager against the simulated ad network: what is on screen (banners, full-screen ads) after each
// operation and callback, and what the trace says the game asked for.
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/ads/support/AdsGameFixture.h"
#include "packages/ads_sdk/AppOpenAd.h"
#include "packages/ads_sdk/BannerView.h"
#include "packages/ads_sdk/InterstitialAd.h"

namespace {

using pkg::ads_sdk::AdPosition;
using pkg::ads_sdk::AdSize;
using pkg::ads_sdk::FullScreenKind;
using Strings = std::vector<std::string>;

// Each test starts the game through the shared fixture, lets time pass with Seconds or Frames, and
// then compares what the ad network has on screen with the recorded calls and log lines. Ad
// requests are answered only as time passes, so what a test sees depends on how far it has run.
class AdsManagerTest : public adsgame::AdsGameFixture {
  protected:
    // A run whose app-open ad never loads, so banners and interstitials can be watched on their own.
    AdsManager& StartWithoutAppOpen(std::map<std::string, std::string> overrides = {}) {
        // Adds to a failure list the caller may have given: "banner" becomes "banner,app_open".
        // The right side of an assignment is evaluated first since C++17, so contains() looks at
        // the map before operator[] on the left can insert the key.
        overrides["ADS_FAIL"] =
            overrides.contains("ADS_FAIL") ? overrides["ADS_FAIL"] + ",app_open" : "app_open";
        Start(overrides);
        // The instance exists only once Start has run, so it is fetched afterwards.
        return *AdsManager::Instance();
    }

    // The visible banners' units, in creation order.
    Strings Banners() {
        Strings units;
        for (const auto& b : sdk().Screen().banners) units.push_back(b.adUnitId);
        return units;
    }
    bool FullScreen(FullScreenKind kind) {
        const auto screen = sdk().Screen();
        return screen.fullScreen && screen.fullScreen->kind == kind;
    }
};

TEST_F(AdsManagerTest, StartUpRequestsEverythingAndBannersAppearAtTheirCorners) {
    AdsManager& ads = StartWithoutAppOpen();
    EXPECT_EQ(GameCalls(), Strings{"InitAds"});
    ASSERT_TRUE(ads.bannerView && ads.bigBannerView && ads.interstitial);
    // The objects exist as soon as the game has started, but nothing is loaded until the clock
    // moves. The same check succeeds after 1.1 seconds.
    EXPECT_FALSE(ads.interstitial->IsLoaded());
    EXPECT_EQ(ads.interstitial->AdUnitId(), kFullScreen);

    Seconds(1.1);
    EXPECT_EQ(Banners(), (Strings{kBanner, kBigBanner})) << "a loaded banner shows by itself";
    const auto banners = sdk().Screen().banners;
    EXPECT_EQ(banners[0].size, (AdSize{320, 50}));
    EXPECT_EQ(banners[0].position, AdPosition::BottomLeft);
    EXPECT_EQ(banners[1].size, (AdSize{200, 170}));
    EXPECT_EQ(banners[1].position, AdPosition::TopLeft);
    EXPECT_TRUE(ads.interstitial->IsLoaded());
    // Four requests get four answers. The last is the failure forced by StartWithoutAppOpen, and
    // the list also fixes the order in which they arrive.
    EXPECT_EQ(Handled(), (Strings{"HandleInterstitialLoaded", "HandleOnAdLoaded", "HandleBigBannerOnAdLoaded",
                                  "HandleAppOpenAdFailedToLoad"}));
    EXPECT_TRUE(WasLogged("OnAdLoaded event received."));
    EXPECT_TRUE(WasLogged("HandleInterstitialLoaded event received"));
}

TEST_F(AdsManagerTest, TwoShowRequestsWithNothingLoadedMakeTwoRequestsAndShowNothing) {
    AdsManager& ads = StartWithoutAppOpen();
    // A weak pointer watches the ad without keeping it alive. The checks below accept either
    // outcome for a replaced ad, freed or still held somewhere but destroyed.
    std::weak_ptr<pkg::ads_sdk::InterstitialAd> first = ads.interstitial;
    ads.ShowFullScreenAds();
    std::weak_ptr<pkg::ads_sdk::InterstitialAd> second = ads.interstitial;
    ads.ShowFullScreenAds();
    EXPECT_TRUE(first.expired() || first.lock()->IsDestroyed());
    EXPECT_TRUE(second.expired() || second.lock()->IsDestroyed());
    // If the second ad is already gone, lock() gives null, and this then checks that the manager
    // holds a new ad at all.
    EXPECT_NE(ads.interstitial, second.lock());

    // Long enough for any pending request to answer, so a late show or a second load callback
    // would be seen.
    Seconds(3);
    EXPECT_FALSE(sdk().Screen().fullScreen) << "nothing is shown by a request that found nothing loaded";
    EXPECT_EQ(CountCalls("HandleInterstitialLoaded"), 1) << "only the last request answers";
    EXPECT_TRUE(ads.interstitial->IsLoaded());
}

TEST_F(AdsManagerTest, AClosedInterstitialIsReplacedAtOnceAndTheNextShowShowsItOnceLoaded) {
    AdsManager& ads = StartWithoutAppOpen();
    Seconds(1.1);
    ads.ShowFullScreenAds();
    // A show or a close is given two frames to reach the screen and the callbacks before the test
    // looks.
    Frames(2);
    ASSERT_TRUE(FullScreen(FullScreenKind::Interstitial));
    // Holding a shared pointer keeps the closed ad's address in use, so the comparison after
    // closing cannot be fooled by a new ad placed at the same address.
    const auto shown = ads.interstitial;

    ASSERT_TRUE(sdk().CloseFullScreenAd());
    Frames(2);
    EXPECT_FALSE(sdk().Screen().fullScreen);
    EXPECT_NE(ads.interstitial, shown) << "a new interstitial is requested on close";
    EXPECT_FALSE(ads.interstitial->IsLoaded());
    EXPECT_TRUE(WasLogged("HandleInterstitialClosed event received"));

    // The replacement needs its own loading time; showing it earlier would find nothing loaded.
    Seconds(1.1);
    ads.ShowFullScreenAds();
    Frames(2);
    EXPECT_TRUE(FullScreen(FullScreenKind::Interstitial));
    // One opening for each of the two shows, so the replacement really went up and the first ad
    // was not counted twice.
    EXPECT_EQ(CountCalls("HandleInterstitialOpened"), 2);
}

// Follows the app-open ad from loading to its end. It goes up by itself once loaded, hides both
// banners while it is showing, and leaves by itself about two seconds later, when the banners
// return and the manager drops the ad.
TEST_F(AdsManagerTest, TheAppOpenAdShowsOnceWithBannersHiddenUntilItGoes) {
    Start();
    AdsManager& ads = *AdsManager::Instance();
    Seconds(1.1);
    ASSERT_TRUE(FullScreen(FullScreenKind::AppOpen));
    EXPECT_TRUE(ads.isShowingAppOpenAd);
    EXPECT_FALSE(ads.isAppFirstOpen);
    EXPECT_TRUE(Banners().empty()) << "both banners are hidden while the app-open ad is up";

    // A failed show leaves the interstitial held and loaded for the next request.
    const auto interstitial = ads.interstitial;
    // Asked for while the app-open ad still fills the screen, so this show has to fail. The ad is
    // kept rather than replaced, unlike one that was shown and closed.
    ads.ShowFullScreenAds();
    Frames(2);
    EXPECT_EQ(ads.interstitial, interstitial);
    EXPECT_TRUE(interstitial->IsLoaded());
    EXPECT_EQ(CountCalls("Interstitial_OnAdFailedToShow"), 1);

    Seconds(2.1);
    EXPECT_FALSE(sdk().Screen().fullScreen);
    EXPECT_FALSE(ads.isShowingAppOpenAd);
    EXPECT_EQ(ads.appOpenAd, nullptr);
    EXPECT_EQ(Banners(), (Strings{kBanner, kBigBanner})) << "both banners are back";

    // Nothing brings it back: not a new menu visit, not a direct request.
    ads.RequestBanners();
    ads.ShowAppOpenAds();
    // Waits far longer than the loading and showing times above, so the counts below would catch a
    // second appearance.
    Seconds(5);
    EXPECT_EQ(CountCalls("HandleAppOpenAdPresented"), 1);
    EXPECT_EQ(CountCalls("OnAdPresented"), 1);

    EXPECT_TRUE(WasLogged("AppOpenAd presented."));
    EXPECT_TRUE(WasLogged("AppOpenAd received a paid event. (currency: USD, value: 1500"));
    // The impression line waits for the frame after its callback.
    EXPECT_GT(FrameLogged("AppOpenAd recorded an impression."),
              FrameOfCall("HandleAppOpenAdImpressionRecorded"));
    int dismissedLines = 0;
    // Compares whole lines, so a longer message that merely contains this text is not counted.
    for (const auto& line : Logged()) dismissedLines += line == "AppOpenAd dismissed." ? 1 : 0;
    EXPECT_EQ(dismissedLines, 2);
}

TEST_F(AdsManagerTest, AnAppOpenLoadErrorShowsTheStandardBannerAndLeavesTheBigOne) {
    // Fails a single ad unit by its id, so the other ads load as usual.
    Start({{"ADS_FAIL", std::string("unit:") + kOpenAds}});
    AdsManager& ads = *AdsManager::Instance();
    // Both banners are hidden before anything has loaded. The one on screen afterwards must
    // therefore have been brought up by the load error, and the big one shows that the error
    // leaves it as it was.
    ads.HideBannner();
    ads.HideBigBannner();
    Seconds(1.1);
    EXPECT_FALSE(sdk().Screen().fullScreen);
    EXPECT_EQ(Banners(), Strings{kBanner});
    EXPECT_TRUE(WasLogged(" Error in loading open App ads"));
    EXPECT_EQ(ads.appOpenAd, nullptr);
}

TEST_F(AdsManagerTest, AnAppOpenPresentFailureDestroysItAndShowsBothBanners) {
    // Here the ad loads and only its presentation fails, a different path from the load error:
    // both banners end up visible, not just the standard one.
    Start({{"ADS_FAIL", "app_open_show"}});
    AdsManager& ads = *AdsManager::Instance();
    Seconds(1.1);
    EXPECT_FALSE(sdk().Screen().fullScreen);
    EXPECT_FALSE(ads.isShowingAppOpenAd);
    EXPECT_EQ(ads.appOpenAd, nullptr);
    EXPECT_EQ(Banners(), (Strings{kBanner, kBigBanner}));
    EXPECT_TRUE(
        WasLogged("AppOpenAd present failed, error: Internal error: show failure forced by ADS_FAIL."));
}

TEST_F(AdsManagerTest, HidingBeforeABannerHasLoadedKeepsItOffScreen) {
    AdsManager& ads = StartWithoutAppOpen();
    ads.HideBigBannner();
    Seconds(1.1);
    EXPECT_EQ(Banners(), Strings{kBanner});
    // Appears without any further time passing, because the banner finished loading while it was
    // hidden. Banners() still lists it second, since the order is that of creation and not of
    // display.
    ads.DisplayBigBannerAds();
    EXPECT_EQ(Banners(), (Strings{kBanner, kBigBanner}));
    EXPECT_EQ(GameCalls(), (Strings{"InitAds", "HideBigBannner", "DisplayBigBannerAds"}));
}

TEST_F(AdsManagerTest, DestroyedBannersShowNothingUntilTheyAreRequestedAgain) {
    AdsManager& ads = StartWithoutAppOpen();
    Seconds(1.1);
    ads.DestoryBanners();
    EXPECT_TRUE(Banners().empty());
    EXPECT_NE(ads.bannerView, nullptr) << "the fields keep the destroyed views";

    // Empties the records so that the log check below covers only the calls made on destroyed
    // banners.
    ClearRecords();
    // The manager still holds both views, so these calls cannot rely on null fields to do nothing;
    // neither showing nor waiting may bring a destroyed banner back.
    ads.DisplayBannerAds();
    ads.DisplayBigBannerAds();
    ads.HideBannner();
    ads.HideBigBannner();
    Seconds(1.1);
    EXPECT_TRUE(Banners().empty());
    EXPECT_FALSE(WasLogged(" Bannners ads Display"));

    // Only a new request creates views that can load, and they need the same loading time as at
    // start-up.
    ads.RequestBanners();
    Seconds(1.1);
    EXPECT_EQ(Banners(), (Strings{kBanner, kBigBanner}));
}

TEST_F(AdsManagerTest, ABannerLoadFailureIsLoggedWithItsTextAndNotRetried) {
    AdsManager& ads = StartWithoutAppOpen({{"ADS_FAIL", "banner"}});
    // Five seconds leave room for several more attempts, so a count of one for each banner shows
    // that no retry takes place.
    Seconds(5);
    EXPECT_TRUE(Banners().empty());
    EXPECT_EQ(CountCalls("HandleAdFailedToLoad"), 1);
    EXPECT_EQ(CountCalls("HandleAdeBigBannerFailedToLoad"), 1);
    EXPECT_TRUE(
        WasLogged("HandleFailedToReceiveAd event received with message: Internal error: load failure forced "
                  "by ADS_FAIL."));
    // Asking for a banner that failed to load neither shows it nor is an error.
    ads.DisplayBannerAds();
    EXPECT_TRUE(Banners().empty());
}

TEST_F(AdsManagerTest, WithoutAnAdsSdkNoBannerExistsAndEveryOperationDoesNothing) {
    // Starts the game without the packages, so the manager finds no ads SDK in the runtime. The
    // operations below then run with all of its ad fields empty and must get through without
    // touching them.
    Start({}, {}, /*packages=*/false);
    AdsManager& ads = *AdsManager::Instance();
    EXPECT_TRUE(WasLogged("AdsManager: the runtime has no ads SDK; no ad is requested or shown"));
    ads.HideBigBannner();
    ads.HideBannner();
    ads.DisplayBannerAds();
    ads.DisplayBigBannerAds();
    ads.ShowFullScreenAds();
    ads.ShowAppOpenAds();
    ads.DestoryBanners();
    ads.RequestBanners();
    Seconds(2);
    // Checks the manager's own fields, since there is no ad network whose screen could be read.
    // RequestBanners came last and two seconds have passed, so a late creation would show here
    // too.
    EXPECT_FALSE(ads.bannerView || ads.bigBannerView || ads.interstitial || ads.appOpenAd);
    EXPECT_FALSE(WasLogged(" Bannners ads Display"));
}

}  // namespace
