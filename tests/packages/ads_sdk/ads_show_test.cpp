/*
 * Follows ads from Show to close on the simulated clock: interstitials, rewarded videos, banners
 * and app-open ads. The tests load an ad, advance 61 frames so that the load has been handled,
 * then show it and compare the recorded events with exact frame numbers. A show asked for between
 * frames is handed over by the next frame and handled in the one after, so Show after frame 61
 * opens in frame 63. The show length of 2 s counts from the Show call, which makes the close due
 * at frame 181 and handled in frame 182.
 */
#include <string>
#include <vector>

#include "packages/ads_sdk/AdsFixture.h"

namespace {

using namespace pkg::ads_sdk;
using adstest::AdsFixture;

using AdsShowTest = AdsFixture;

// Records every event of a rewarded video as "name@frame".
struct VideoLog {
    std::vector<std::string> events;
    explicit VideoLog(RewardedAd& ad, const engine::TimeState& time) {
        // The handlers keep this object's address and a reference to the runtime's clock. The log
        // must therefore stay in place while the ad can still raise events, and must not be used
        // with a runtime made later.
        auto note = [this, &time](std::string what) {
            events.push_back(what + "@" + std::to_string(time.frameCount));
        };
        ad.onAdOpening.Subscribe([note] { note("opening"); });
        ad.onUserEarnedReward.Subscribe([note](const Reward& r) {
            // The amount is turned into an int so that 10 is written as "10" and not with
            // decimals.
            note("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        });
        ad.onAdClosed.Subscribe([note] { note("closed"); });
        ad.onAdFailedToShow.Subscribe([note](const AdError& e) { note("failed: " + e.message); });
    }
};

TEST_F(AdsShowTest, InterstitialOpensThenClosesByItselfAfterTheShowLength) {
    Make(Quick());
    auto ad = ads().CreateInterstitial("full");
    std::vector<std::string> events;
    ad->onAdOpening.Subscribe([&] { events.push_back("opening@" + std::to_string(Frame())); });
    ad->onAdClosed.Subscribe([&] { events.push_back("closed@" + std::to_string(Frame())); });
    ad->onAdFailedToShow.Subscribe([&](const AdError& e) { events.push_back("failed: " + e.message); });
    ad->LoadAd(AdRequest{});
    Frames(61);
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show();
    // The ad counts as used from the Show call on, before it has opened.
    EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
    EXPECT_FALSE(ads().Screen().fullScreen) << "not on screen before the network opens it";
    Frames(2);
    ASSERT_EQ(events, std::vector<std::string>{"opening@63"});
    auto screen = ads().Screen();
    ASSERT_TRUE(screen.fullScreen);
    EXPECT_EQ(screen.fullScreen->kind, FullScreenKind::Interstitial);
    EXPECT_EQ(screen.fullScreen->adUnitId, "full");
    EXPECT_EQ(screen.fullScreen->closeLabel, "Close");
    // Two of the 120 frames have passed since Show, although the opening itself was handled only
    // in the second of them.
    EXPECT_NEAR(screen.fullScreen->remainingSeconds, 2.0 - 2.0 / 60, 1e-6);

    ad->Show();  // already shown: nothing loaded
    Frames(120);
    // The refused second Show does not disturb the ad on screen, which still closes in frame 182.
    EXPECT_EQ(events, (std::vector<std::string>{"opening@63",
                                                "failed: The ad is not ready to be shown: it has not loaded.",
                                                "closed@182"}));
    EXPECT_FALSE(ads().Screen().fullScreen);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"OnAdLoaded", "OnAdOpening", "OnAdFailedToShow", "OnAdClosed"}));
}

TEST_F(AdsShowTest, RewardedVideoEarnsItsRewardJustBeforeItCloses) {
    AdsConfig config = Quick();
    config.reward = {10, "coins"};
    Make(config);
    auto video = ads().CreateRewardedAd("video");
    VideoLog log(*video, rt().Time());
    video->LoadAd(AdRequest{});
    Frames(61);
    video->Show();
    Frames(200);
    // Reward and close are handled in the same frame, so their order in the list is what shows
    // that the reward comes first.
    EXPECT_EQ(log.events, (std::vector<std::string>{"opening@63", "reward 10 coins@182", "closed@182"}));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"OnAdLoaded", "OnAdOpening", "OnUserEarnedReward", "OnAdClosed"}));

    // The same object loads again after closing and plays a second video.
    video->LoadAd(AdRequest{});
    // The second load starts after frame 261 and is handled in frame 322, so 61 frames are again
    // just enough.
    Frames(61);
    video->Show();
    Frames(200);
    EXPECT_EQ(log.events.size(), 6u);
    // Two plays give three events each, so index 4 is the second reward. The first nine characters
    // leave out the reward type and the frame, which is not the point here.
    EXPECT_EQ(log.events[4].substr(0, 9), "reward 10");
}

TEST_F(AdsShowTest, ClosingAVideoEarlyGrantsNothingAndNothingMoreArrives) {
    Make(Quick());
    auto video = ads().CreateRewardedAd("video");
    VideoLog log(*video, rt().Time());
    EXPECT_FALSE(ads().CloseFullScreenAd()) << "nothing on screen";
    video->LoadAd(AdRequest{});
    Frames(61);
    video->Show();
    Frames(2);
    ASSERT_TRUE(ads().Screen().fullScreen);
    // A rewarded video offers "Skip" where an interstitial offers "Close", since leaving early
    // costs the reward.
    EXPECT_EQ(ads().Screen().fullScreen->closeLabel, "Skip");
    Frames(58);
    // The close is asked for after frame 121 (61 + 2 + 58) and handled in frame 123, well before
    // the natural end in frame 182.
    EXPECT_TRUE(ads().CloseFullScreenAd());
    EXPECT_FALSE(ads().CloseFullScreenAd()) << "already closing";
    // These frames run far past frame 182, so a reward or a second close still waiting from the
    // normal end would appear in the log.
    Frames(300);
    EXPECT_EQ(log.events, (std::vector<std::string>{"opening@63", "closed@123"}));
    EXPECT_FALSE(ads().Screen().fullScreen);
}

TEST_F(AdsShowTest, ShowFailsWhileAnotherFullScreenAdIsUpOrWhenForced) {
    AdsConfig config = Quick();
    config.failShow = {AdFormat::Interstitial};
    Make(config);
    auto video = ads().CreateRewardedAd("video");
    auto other = ads().CreateRewardedAd("video-2");
    auto interstitial = ads().CreateInterstitial("full");
    VideoLog log(*other, rt().Time());
    std::string interstitialError;
    interstitial->onAdFailedToShow.Subscribe([&](const AdError& e) { interstitialError = e.message; });
    video->LoadAd(AdRequest{});
    other->LoadAd(AdRequest{});
    interstitial->LoadAd(AdRequest{});
    Frames(61);
    // The first Show claims the screen at once, although the video opens only in frame 63. The two
    // shows that follow in the same gap between frames are already refused.
    video->Show();
    other->Show();
    interstitial->Show();
    Frames(2);
    EXPECT_EQ(log.events, std::vector<std::string>{"failed: Another full-screen ad is on screen.@63"});
    EXPECT_TRUE(other->IsLoaded()) << "a refused show keeps the ad for later";
    // The interstitial has a forced show failure too, but the busy screen is reported first.
    EXPECT_EQ(interstitialError, "Another full-screen ad is on screen.");
    // By frame 193 the video has closed (frame 182), so the screen is free. The interstitial was
    // kept after its refusal, and its second try reaches the forced failure instead of the "not
    // loaded" error.
    Frames(130);
    interstitial->Show();
    Frames(2);
    EXPECT_EQ(interstitialError, "Internal error: show failure forced by ADS_FAIL.");
}

TEST_F(AdsShowTest, BannerShowsOnceLoadedUnlessHiddenAndNeverAfterDestroy) {
    Make(Quick());
    auto banner = ads().CreateBannerView("small", AdSize::Banner(), AdPosition::BottomLeft);
    auto big = ads().CreateBannerView("big", AdSize{200, 170}, AdPosition::TopLeft);
    // Hidden before it has loaded: the wish is remembered and applied when the load arrives.
    big->Hide();
    banner->LoadAd(AdRequest{});
    big->LoadAd(AdRequest{});
    Frames(61);
    auto screen = ads().Screen();
    ASSERT_EQ(screen.banners.size(), 1u) << "a hidden banner stays off screen when it loads";
    EXPECT_EQ(screen.banners[0].adUnitId, "small");
    EXPECT_EQ(screen.banners[0].size, AdSize::Banner());
    // Coordinates start at the top left. A banner 50 high at the bottom of a 720 high screen has
    // its upper edge at 720 - 50 = 670.
    EXPECT_EQ(PlaceBanner(screen.banners[0].position, screen.banners[0].size, 1280, 720),
              (ScreenPoint{0, 670}));
    // Show and Hide on a loaded banner take effect without a frame in between, so the screen is
    // read again straight away.
    big->Show();
    banner->Hide();
    screen = ads().Screen();
    ASSERT_EQ(screen.banners.size(), 1u);
    EXPECT_EQ(screen.banners[0].adUnitId, "big");
    EXPECT_EQ(PlaceBanner(screen.banners[0].position, screen.banners[0].size, 1280, 720),
              (ScreenPoint{0, 0}));

    big->Hide();
    big->Destroy();
    banner->Destroy();
    // Destroy is final: a later Show does not bring the banner back, and it can no longer be
    // tapped.
    big->Show();
    banner->Show();
    EXPECT_TRUE(ads().Screen().banners.empty());
    EXPECT_FALSE(ads().ClickBanner("big"));

    // A banner destroyed while its load is in flight never reports it.
    auto late = ads().CreateBannerView("late", AdSize::Banner(), AdPosition::Bottom);
    bool loaded = false;
    late->onAdLoaded.Subscribe([&] { loaded = true; });
    late->LoadAd(AdRequest{});
    // Ten frames are far short of the 60 the load needs, so it is still under way when the banner
    // is destroyed. The 100 frames after that run past its due time.
    Frames(10);
    late->Destroy();
    late->Show();
    Frames(100);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(ads().Screen().banners.empty());
}

TEST_F(AdsShowTest, TappingABannerOpensItsPageWhichClosesLikeAFullScreenAd) {
    Make(Quick());
    auto banner = ads().CreateBannerView("small", AdSize::Banner(), AdPosition::BottomLeft);
    std::vector<std::string> events;
    banner->onAdOpening.Subscribe([&] { events.push_back("opening"); });
    banner->onAdClosed.Subscribe([&] { events.push_back("closed"); });
    EXPECT_FALSE(ads().ClickBanner("small")) << "not loaded: not visible";
    banner->LoadAd(AdRequest{});
    Frames(61);
    ASSERT_TRUE(ads().ClickBanner("small"));
    // The page opens like a shown ad, two frames after the tap, and takes two frames to close as
    // well.
    Frames(2);
    ASSERT_TRUE(ads().Screen().fullScreen);
    EXPECT_EQ(ads().Screen().fullScreen->kind, FullScreenKind::BannerLanding);
    EXPECT_TRUE(ads().CloseFullScreenAd());
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(ads().Screen().banners.size(), 1u) << "the banner stays after its page closes";
}

// An app-open ad has no object until it has loaded: the callback receives either the ad or an
// error. The first half shows the ad from inside that callback, the second forces the load to
// fail.
TEST_F(AdsShowTest, AppOpenAdReachesItsLoadCallbackThenPresentsAndIsDismissed) {
    AdsConfig config = Quick();
    Make(config);
    std::shared_ptr<AppOpenAd> held;
    std::vector<std::string> events;
    ads().LoadAppOpenAd(
        "open", ScreenOrientation::LandscapeRight, AdRequest{},
        [&](std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error) {
            ASSERT_TRUE(ad);
            EXPECT_FALSE(error);
            EXPECT_EQ(ad->Orientation(), ScreenOrientation::LandscapeRight);
            // The ad is kept beyond the callback so that it can be shown again at the end of the
            // first half.
            held = ad;
            ad->onAdPresented.Subscribe([&] { events.push_back("presented"); });
            ad->onAdImpressionRecorded.Subscribe([&] { events.push_back("impression"); });
            ad->onAdPaid.Subscribe([&](const AdValue& v) {
                events.push_back("paid " + v.currencyCode + " " + std::to_string(v.valueMicros));
            });
            ad->onAdDismissed.Subscribe([&] { events.push_back("dismissed"); });
            ad->onAdFailedToPresent.Subscribe(
                [&](const AdError& e) { events.push_back("failed: " + e.message); });
            ad->Show();
        });
    // The load is handled in frame 61 and calls Show inside that frame, so the ad is on screen by
    // frame 62, one frame sooner than a Show made between frames.
    Frames(62);
    ASSERT_TRUE(held);
    EXPECT_EQ(ads().Screen().fullScreen->kind, FullScreenKind::AppOpen);
    Frames(120);
    held->Show();  // shown once already
    Frames(2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"presented", "impression", "paid USD 1500", "dismissed",
                                        "failed: The ad is not ready to be shown: it has not loaded."}));
    // App-open ads are traced as OnAdPresented where the other full-screen ads use OnAdOpening.
    EXPECT_EQ(calls[1], "OnAdPresented");

    // A failed load reaches the callback with the error and no ad.
    config.failLoad = {AdFormat::AppOpen};
    held.reset();
    Make(config);
    std::optional<AdError> failure;
    // Starts as true so that the check below also fails if the callback does not run at all.
    bool gotAd = true;
    ads().LoadAppOpenAd("open", ScreenOrientation::LandscapeRight, AdRequest{},
                        [&](std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error) {
                            gotAd = ad != nullptr;
                            failure = error;
                        });
    Frames(61);
    EXPECT_FALSE(gotAd);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, AdErrorCode::Internal);
}

}  // namespace
