/*
 * Checks which thread ad callbacks come from and where their handlers run. The network thread
 * posts to the main thread's queue, and the handlers run when the next frame empties it; this
 * holds for the real and the simulated clock. The real-clock test therefore waits for a post
 * without advancing frames, then runs one frame and looks at the result. The last test keeps an ad
 * handle past the end of its runtime.
 */
#include <chrono>
#include <thread>

#include "packages/ads_sdk/AdsFixture.h"

namespace {

using namespace pkg::ads_sdk;
using adstest::AdsFixture;

using AdsThreadTest = AdsFixture;

// Waits (without advancing frames) until the network has posted something to the main thread.
bool WaitForPost(engine::Runtime& rt) {
    // The limit turns a post that does not come into a failed test instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rt.MainThread().Empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(AdsThreadTest, RealClockCallbacksArePostedFromTheNetworkThreadAndRunOnTheMainThread) {
    AdsConfig config;
    config.clock = AdsClock::Real;
    config.loadLatency = 0.01;
    config.showSeconds = 0.01;
    Make(config);
    const auto mainThread = std::this_thread::get_id();
    std::vector<NetworkHandOver> handedOver;
    // The observer is called on the network thread while the test reads the list on the main
    // thread, so both sides take this lock. `handled` needs none, as its handlers run on the main
    // thread.
    std::mutex mutex;
    ads().SetNetworkObserver([&](const NetworkHandOver& h) {
        std::lock_guard lock(mutex);
        handedOver.push_back(h);
    });
    auto video = ads().CreateRewardedAd("video");
    std::vector<std::pair<std::string, std::thread::id>> handled;
    video->onAdLoaded.Subscribe([&] { handled.emplace_back("loaded", std::this_thread::get_id()); });
    video->onUserEarnedReward.Subscribe(
        [&](const Reward&) { handled.emplace_back("reward", std::this_thread::get_id()); });
    video->onAdClosed.Subscribe([&] { handled.emplace_back("closed", std::this_thread::get_id()); });

    video->LoadAd(AdRequest{});
    ASSERT_TRUE(WaitForPost(rt()));
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(handedOver.size(), 1u);
        EXPECT_EQ(handedOver[0].call, "OnAdLoaded");
        EXPECT_NE(handedOver[0].thread, mainThread);
    }
    EXPECT_TRUE(handled.empty()) << "posted, not run: handlers wait for the next frame";
    Frames(1);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].second, mainThread);

    video->Show();
    // The opening is posted as well but not recorded here, so a turn may add nothing to `handled`.
    // The loop waits for a post before each frame and ends once reward and close are in, or after
    // 1000 turns.
    for (int i = 0; i < 1000 && handled.size() < 3; ++i) {
        ASSERT_TRUE(WaitForPost(rt()));
        Frames(1);
    }
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[1].first, "reward");
    EXPECT_EQ(handled[2].first, "closed");
    for (const auto& [what, thread] : handled) EXPECT_EQ(thread, mainThread) << what;
    std::lock_guard lock(mutex);
    for (const auto& h : handedOver) EXPECT_NE(h.thread, mainThread) << h.call;
}

TEST_F(AdsThreadTest, SimulatedClockAlsoHandsOverFromTheNetworkThread) {
    Make(Quick());
    std::thread::id from;
    ads().SetNetworkObserver([&](const NetworkHandOver& h) { from = h.thread; });
    auto ad = ads().CreateInterstitial("full");
    ad->LoadAd(AdRequest{});
    Frames(60);
    // The frame that reaches the due time waits for the network, so the post is queued already.
    EXPECT_FALSE(rt().MainThread().Empty());
    // A default thread id belongs to no thread, so this shows that the observer was called at all
    // before the next line compares threads.
    EXPECT_NE(from, std::thread::id{});
    EXPECT_NE(from, std::this_thread::get_id());
    EXPECT_FALSE(ad->IsLoaded());
    Frames(1);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdsThreadTest, HandlesOutlivingTheRuntimeDoNothing) {
    Make(Quick());
    auto banner = ads().CreateBannerView("small", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    Make(Quick());  // the first runtime and its SDK are gone
    banner->LoadAd(AdRequest{});
    banner->Show();
    banner->Destroy();
    Frames(100);
    // Make emptied `calls`, so an empty list means that the old handle reached neither the new
    // runtime nor its trace.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
