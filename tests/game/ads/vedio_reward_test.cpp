// VedioRewardManager against the simulated ad network, with the bonus screen's wheel controller and
// the player data store: what a press of the watch-video button shows and what a video earns.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Reachability.h"
#include "engine/ui/Text.h"
#include "game/ads/VedioRewardManager.h"
#include "game/ads/support/AdsGameFixture.h"
#include "game/rewards/SpinWheelController.h"
#include "game/shell/DataManager.h"
#include "packages/ads_sdk/RewardedAd.h"

namespace {

using pkg::ads_sdk::FullScreenKind;

class VedioRewardTest : public adsgame::AdsGameFixture {
  protected:
    // The bonus screen's pieces the reward touches: the data store's facade and the wheel with its spin
    // label and reward popup.
    void StartBonusScreen(const std::map<std::string, std::string>& overrides = {}) {
        // Every pointer below belongs to the run that Start begins. A test that calls this twice
        // gets fresh ones, and copies kept from the earlier run must not be used.
        Start(overrides);
        data = &menu().CreateObject("DataManager").AddComponent<DataManager>();
        auto& wheelObject = menu().CreateObject("Wheel");
        wheel = &wheelObject.AddComponent<SpinWheelController>();
        auto& label = wheelObject.AddChild(std::make_unique<engine::GameObject>("Spins"));
        wheel->totalSpin = &label.AddComponent<engine::Text>();
        popup = &wheelObject.AddChild(std::make_unique<engine::GameObject>("Popup"));
        // Switched off here so that finding it active later can only be the reward's doing.
        popup->SetActive(false);
        wheel->rewardPopup = popup;
        videos = VedioRewardManager::Instance();
    }

    bool VideoOnScreen() {
        // An empty fullScreen means nothing covers the game. Checking the kind as well keeps
        // another sort of full-screen ad from passing as the video.
        const auto screen = sdk().Screen();
        return screen.fullScreen && screen.fullScreen->kind == FullScreenKind::Rewarded;
    }
    int Spins() const { return data->SpinWheelChance; }
    // Presses the button once to load, waits for the load, presses again to show.
    void LoadAndShow() {
        // Nothing is asserted in here, so the test of a failed show can use the same steps.
        // Callers check VideoOnScreen() themselves.
        videos->DisplayRewardedVideo();
        Seconds(1.1);
        videos->DisplayRewardedVideo();
        Frames(2);
    }

    // These are borrowed pointers, null until StartBonusScreen has run. After a plain Start(),
    // Spins() and LoadAndShow() would dereference null.
    DataManager* data = nullptr;
    SpinWheelController* wheel = nullptr;
    engine::GameObject* popup = nullptr;
    VedioRewardManager* videos = nullptr;
};

TEST_F(VedioRewardTest, TheFirstPressOnlyStartsTheFirstLoad) {
    StartBonusScreen();
    ASSERT_NE(videos->rewardBasedVideo, nullptr);
    EXPECT_EQ(videos->rewardBasedVideo->AdUnitId(), kRewarded);
    // Three seconds is well past the 1.1 a load is given below, so a load begun at startup would
    // have reached Handled() by now.
    Seconds(3);
    EXPECT_TRUE(Handled().empty()) << "nothing is loaded before the first press";

    videos->DisplayRewardedVideo();
    EXPECT_TRUE(WasLogged("Reward based video ad is not ready yet"));
    Seconds(1.1);
    EXPECT_FALSE(VideoOnScreen());
    // Comparing the whole list, not just looking for the name, also shows that the press caused
    // one load and no other callback.
    EXPECT_EQ(Handled(), std::vector<std::string>{"HandleRewardBasedVideoLoaded"});
    EXPECT_EQ(Spins(), 1);

    videos->DisplayRewardedVideo();
    Frames(2);
    EXPECT_TRUE(VideoOnScreen()) << "a press after the load shows the video at once";
}

TEST_F(VedioRewardTest, AWatchedVideoAddsExactlyOneSpinOnTheMainThreadWhateverTheAmount) {
    // The amount is set to differ from the one spin expected: a grant that used it would give 1 +
    // 10 = 11 spins instead of 2.
    StartBonusScreen({{"ADS_REWARD_AMOUNT", "10"}, {"ADS_REWARD_TYPE", "coins"}});
    std::thread::id rewardThread;
    // The observer writes a local through a reference, so it is removed before that local is read
    // and before it goes out of scope.
    sdk().SetNetworkObserver([&](const pkg::ads_sdk::NetworkHandOver& h) {
        if (h.call == "OnUserEarnedReward") rewardThread = h.thread;
    });
    LoadAndShow();
    ASSERT_TRUE(VideoOnScreen());
    Seconds(2.1);
    sdk().SetNetworkObserver(nullptr);

    EXPECT_FALSE(VideoOnScreen());
    EXPECT_EQ(Spins(), 2);
    EXPECT_EQ(wheel->totalSpin->text, "2");
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(WasLogged("HandleRewardBasedVideoRewarded event received for 10 coins"));

    // The network answered on its own thread; the store was written on this one.
    EXPECT_NE(rewardThread, std::thread::id());
    // A default id stands for no thread, so the check just before this one keeps an observer that
    // was never called from passing here.
    EXPECT_NE(rewardThread, std::this_thread::get_id());
    const auto& records = AllRecords();
    const auto write = std::find_if(records.begin(), records.end(), [](const auto& r) {
        return r["type"] == "prefs" && r["key"] == "SpinWheelChance";
    });
    ASSERT_NE(write, records.end()) << "the spin was stored";
    // Thread ids are matched to records by position, so the index of the found write picks the
    // thread that made it.
    EXPECT_EQ(RecordThreads()[write - records.begin()], std::this_thread::get_id());

    // The next video is already loading: once loaded, one press shows it.
    Seconds(1.1);
    videos->DisplayRewardedVideo();
    Frames(2);
    EXPECT_TRUE(VideoOnScreen());
}

TEST_F(VedioRewardTest, AVideoClosedEarlyGrantsNothingAndTheNextOneLoads) {
    StartBonusScreen();
    LoadAndShow();
    ASSERT_TRUE(VideoOnScreen());
    // One second stops short of the 2.1 seconds that the watched video above is given to finish.
    Seconds(1);
    ASSERT_TRUE(sdk().CloseFullScreenAd());
    Seconds(3);
    EXPECT_EQ(Spins(), 1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(CountCalls("HandleRewardBasedVideoRewarded"), 0);
    EXPECT_TRUE(WasLogged("HandleRewardBasedVideoClosed event received"));
    EXPECT_TRUE(videos->rewardBasedVideo->IsLoaded()) << "the close started the next load";
}

TEST_F(VedioRewardTest, LoadAndShowFailuresAreLoggedAndGrantNothing) {
    // Only the show fails here. The load still succeeds, which is why the second press gets as far
    // as the Started event.
    StartBonusScreen({{"ADS_FAIL", "rewarded_show"}});
    LoadAndShow();
    EXPECT_FALSE(VideoOnScreen());
    EXPECT_TRUE(WasLogged("HandleRewardBasedVideoStarted event received"));
    EXPECT_EQ(Spins(), 1);

    StartBonusScreen({{"ADS_FAIL", "rewarded"}});
    videos->DisplayRewardedVideo();
    // Five seconds would hold several loads, so a retry without a press would push the count above
    // 1.
    Seconds(5);
    EXPECT_EQ(CountCalls("HandleRewardBasedVideoFailedToLoad"), 1) << "no retry on its own";
    EXPECT_TRUE(
        WasLogged("HandleRewardBasedVideoFailedToLoad event received with message: Internal error: load "
                  "failure forced by ADS_FAIL."));
    videos->DisplayRewardedVideo();
    Seconds(1.1);
    EXPECT_EQ(CountCalls("HandleRewardBasedVideoFailedToLoad"), 2) << "the next press loads again";
    EXPECT_EQ(Spins(), 1);
}

TEST_F(VedioRewardTest, OneInstancePerRunPlacedOrCreatedAndADuplicateGoes) {
    Start();
    auto& placed = menu().CreateObject("Videos").AddComponent<VedioRewardManager>();
    // Held through a Ref because the object is destroyed during the next frame, when a plain
    // reference would dangle.
    engine::Ref<VedioRewardManager> later =
        &rt().Scenes().CreateScene("Later").CreateObject("Videos again").AddComponent<VedioRewardManager>();
    Frames(1);
    EXPECT_EQ(VedioRewardManager::Instance(), &placed);
    EXPECT_EQ(later.GetEvenIfDestroyed(), nullptr) << "the duplicate's object is gone";
    EXPECT_EQ(placed.gameObject().scene(), &rt().Scenes().SurvivingScene());

    // A new run with nothing placed in a scene covers the other way the instance comes about.
    Start();
    VedioRewardManager* created = VedioRewardManager::Instance();
    ASSERT_NE(created, nullptr) << "made on first use when no scene holds one";
    EXPECT_EQ(VedioRewardManager::Instance(), created);
    EXPECT_NE(created->rewardBasedVideo, nullptr);
}

TEST_F(VedioRewardTest, InternetStatusFollowsThePlatformsReachability) {
    using engine::NetworkReachability;
    struct Case {
        NetworkReachability status;
        bool reachable;
        const char* line;
    };
    Start();
    for (const Case& c :
         {Case{NetworkReachability::NotReachable, false, "Internet not Available"},
          Case{NetworkReachability::ReachableViaLocalAreaNetwork, true, "Internet is Available"},
          Case{NetworkReachability::ReachableViaCarrierDataNetwork, true, "Internet is Available"}}) {
        rt().Get<engine::Reachability>().SetStatus(c.status);
        // Two cases expect the same line, so without clearing, the carrier case could pass on the
        // record left by the local network case.
        ClearRecords();
        EXPECT_EQ(VedioRewardManager::InternetStatus(), c.reachable) << engine::ReachabilityName(c.status);
        EXPECT_TRUE(WasLogged(c.line));
    }
}

}  // namespace
