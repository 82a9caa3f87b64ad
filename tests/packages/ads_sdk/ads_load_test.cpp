/*
 * Checks how the simulated ad network answers load requests: when, with which error text, and how
 * often. A test builds a runtime with Make, creates ads, subscribes to their events before asking
 * for a load, and then advances frames, since answers arrive while frames run. With Quick's
 * latency of 1 s, a load asked for before the first frame is due at frame 60 and handled in frame
 * 61. The remaining tests cover start-up of the SDK, the repeatability of seeded fills, and the
 * reading of the config from settings, which needs no runtime.
 */
#include <optional>
#include <string>

#include "engine/net/Reachability.h"
#include "packages/ads_sdk/AdsFixture.h"

namespace {

using namespace pkg::ads_sdk;
using adstest::AdsFixture;

using AdsLoadTest = AdsFixture;

TEST_F(AdsLoadTest, LoadAnswersAfterItsLatencyOrFailsWithTheNetworksText) {
    struct Case {
        const char* name;
        AdsConfig config;
        bool offline;
        std::optional<std::string> error;  // nullopt: the load is filled
    };
    AdsConfig noFill = Quick();
    noFill.fillRate = 0;
    AdsConfig forced = Quick();
    // A failure can be forced for a whole ad format or for one unit id. Both lead to the same
    // error text, as the cases below show.
    forced.failLoad = {AdFormat::Interstitial};
    AdsConfig forcedUnit = Quick();
    forcedUnit.failUnits = {"unit-a"};
    const Case cases[] = {
        {"filled", Quick(), false, std::nullopt},
        {"no fill", noFill, false, "No fill: no ad is available for unit unit-a."},
        {"forced format", forced, false, "Internal error: load failure forced by ADS_FAIL."},
        {"forced unit", forcedUnit, false, "Internal error: load failure forced by ADS_FAIL."},
        {"offline", Quick(), true, "Network error: the internet is not reachable."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Make replaces the runtime, so the frame count starts again and every case can expect its
        // answer in frame 61. It also empties `calls`.
        Make(c.config);
        // Reachability is a module of the runtime, so it can be added only once Make has built the
        // new one.
        if (c.offline)
            rt().AddModule(std::make_unique<engine::Reachability>(engine::NetworkReachability::NotReachable));
        auto ad = ads().CreateInterstitial("unit-a");
        // -1 stands for "no answer yet", as it cannot be mistaken for a frame number.
        std::int64_t loadedAt = -1, failedAt = -1;
        std::string error;
        ad->onAdLoaded.Subscribe([&] { loadedAt = Frame(); });
        ad->onAdFailedToLoad.Subscribe([&](const AdError& e) {
            failedAt = Frame();
            error = e.message;
        });
        ad->LoadAd(AdRequest{});
        Frames(60);
        EXPECT_EQ(loadedAt, -1);
        EXPECT_EQ(failedAt, -1) << "nothing answers before the latency has passed";
        // Due at 1 s, which frame 60 reaches: handed over at its end, handled in frame 61.
        Frames(1);
        if (c.error) {
            EXPECT_EQ(failedAt, 61);
            EXPECT_EQ(error, *c.error);
            EXPECT_FALSE(ad->IsLoaded());
            // Comparing the whole list also shows that the load was answered once and not with a
            // second event of the other kind.
            EXPECT_EQ(calls, std::vector<std::string>{"OnAdFailedToLoad"});
        } else {
            EXPECT_EQ(loadedAt, 61);
            EXPECT_TRUE(ad->IsLoaded());
            EXPECT_EQ(calls, std::vector<std::string>{"OnAdLoaded"});
        }
        ad.reset();
    }
}

TEST_F(AdsLoadTest, LoadsInFlightAnswerSeparatelyAndAReloadReplacesTheEarlierLoad) {
    AdsConfig config = Quick();
    // Both banners are asked for at the same moment but only "big" is made to fail, so an answer
    // delivered to the wrong ad would show up in the list.
    config.failUnits = {"big"};
    Make(config);
    auto banner = ads().CreateBannerView("small", AdSize::Banner(), AdPosition::BottomLeft);
    auto big = ads().CreateBannerView("big", AdSize{200, 170}, AdPosition::TopLeft);
    auto video = ads().CreateRewardedAd("video");
    std::vector<std::string> answers;
    banner->onAdLoaded.Subscribe([&] { answers.push_back("small loaded"); });
    big->onAdFailedToLoad.Subscribe([&](const AdError&) { answers.push_back("big failed"); });
    video->onAdLoaded.Subscribe([&] { answers.push_back("video loaded"); });
    banner->LoadAd(AdRequest{});
    big->LoadAd(AdRequest{});
    Frames(30);
    // This load starts at frame 30, so it is due at frame 90 and handled in frame 91. The banners
    // from frame 0 are handled in frame 61, which is where the first check stands (30 + 31).
    video->LoadAd(AdRequest{});
    video->LoadAd(AdRequest{});  // the second request supersedes the first: one answer only
    Frames(31);
    EXPECT_EQ(answers, (std::vector<std::string>{"small loaded", "big failed"}));
    Frames(30);
    EXPECT_EQ(answers, (std::vector<std::string>{"small loaded", "big failed", "video loaded"}));
    // Two more seconds of frames give a superseded load time to answer, if it were still alive,
    // before the count is checked.
    Frames(120);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(AdsLoadTest, SeededRunsDrawTheSameFillsAndDifferentSeedsDiffer) {
    // Returns one letter per answer, L for filled and F for failed, in the order they arrive. One
    // load is started per frame, so the answers come in separate frames too.
    auto outcomes = [&](std::uint64_t seed) {
        AdsConfig config = Quick();
        config.fillRate = 0.5;
        Make(config, seed);
        std::string out;
        std::vector<std::shared_ptr<InterstitialAd>> held;
        for (int i = 0; i < 32; ++i) {
            auto ad = ads().CreateInterstitial("unit");
            ad->onAdLoaded.Subscribe([&out] { out += 'L'; });
            ad->onAdFailedToLoad.Subscribe([&out](const AdError&) { out += 'F'; });
            ad->LoadAd(AdRequest{});
            // The loop's own handle ends with each turn, so this list keeps the ads alive until
            // their answers come a second later.
            held.push_back(ad);
            Frames(1);
        }
        // The last load starts after frame 31 and is handled in frame 92. The run lasts 32 + 70 =
        // 102 frames, which covers it.
        Frames(70);
        return out;
    };
    const std::string first = outcomes(42);
    EXPECT_EQ(first.size(), 32u);
    // At a fill rate of 0.5 both letters should occur. Without this check, a run that ignored the
    // rate would still satisfy the comparison of equal seeds.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_EQ(outcomes(42), first);
    EXPECT_NE(outcomes(43), first);
}

TEST_F(AdsLoadTest, InitialisationCompletesOnTheMainThreadAfterItsLatency) {
    Make(Quick());
    std::int64_t at = -1;
    ads().Initialize([&](const InitializationStatus& status) {
        EXPECT_TRUE(status.ready);
        at = Frame();
    });
    EXPECT_FALSE(ads().IsInitialized());
    // The latency of 0.5 s is reached at frame 30 and the callback runs in frame 31, the same
    // one-frame delay as for a load.
    Frames(31);
    EXPECT_EQ(at, 31);
    EXPECT_TRUE(ads().IsInitialized());
    EXPECT_EQ(calls, std::vector<std::string>{"OnInitializationComplete"});
}

TEST(AdsConfigTest, SettingsSetTheNetworkAndBadValuesKeepTheirDefaults) {
    engine::Settings settings;
    settings.Set("ADS_CLOCK", "real");
    settings.Set("ADS_LOAD_LATENCY_S", "0.25");
    // A rate above 1 is refused, not clamped: the error says that the default is kept, which
    // happens to be 1.
    settings.Set("ADS_FILL_RATE", "1.5");
    settings.Set("ADS_SHOW_SECONDS", "soon");
    settings.Set("ADS_REWARD_AMOUNT", "10");
    // One list mixes three kinds of entry: a format name fails its loads, a name ending in _show
    // fails its shows, and unit:ID fails the loads of that unit. Spaces after a comma are allowed,
    // and the unknown word is reported without losing the entries around it.
    settings.Set("ADS_FAIL", "banner, rewarded_show,unit:big-1,app_open,shiny");
    std::vector<std::string> errors;
    const AdsConfig c = ReadAdsConfig(settings, errors);
    EXPECT_EQ(c.clock, AdsClock::Real);
    EXPECT_DOUBLE_EQ(c.loadLatency, 0.25);
    EXPECT_DOUBLE_EQ(c.fillRate, 1.0);
    EXPECT_DOUBLE_EQ(c.showSeconds, 5.0);
    EXPECT_DOUBLE_EQ(c.reward.amount, 10);
    EXPECT_EQ(c.failLoad, (std::set<AdFormat>{AdFormat::Banner, AdFormat::AppOpen}));
    EXPECT_EQ(c.failShow, std::set<AdFormat>{AdFormat::Rewarded});
    EXPECT_EQ(c.failUnits, std::set<std::string>{"big-1"});
    // The three bad values each give one error, and the good ones give none.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "ADS_FILL_RATE: '1.5' is not a number from 0 to 1; keeping 1");
    EXPECT_EQ(errors[1], "ADS_SHOW_SECONDS: 'soon' is not a number from 0 to 86400; keeping 5");
    EXPECT_EQ(errors[2],
              "ADS_FAIL: unknown failure 'shiny' (expected banner, interstitial, rewarded, app_open, "
              "interstitial_show, rewarded_show, app_open_show or unit:ID)");
}

}  // namespace
