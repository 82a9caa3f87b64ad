/*
 * Drives the mission manager through a stage, from the opening panel to the ways of leaving it. A
 * typical test registers kinds with AddKinds, runs a frame, creates the start-up missions, lets
 * the 3 s start delay pass and then calls Report, which logs a kind's event and has the manager
 * examine its missions. A mission that finishes stays listed for another 3 s before it retires.
 * These waits run on game time, which the objective panel stops by setting the time scale to 0, so
 * the panel must be closed before anything can start. The last tests follow stage clear, game over
 * and the main-menu button into the menu scene through the flags in the stored data.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/media/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/missions/ObjectiveDisplay.h"
#include "game/missions/ObjectiveKinds.h"
#include "game/shell/GameManager.h"
#include "game/support/LevelFixture.h"
#include "packages/audio/AudioManager.h"

namespace {

using Quellmar::MissionSystem::Mission;
using Kind = ObjectiveTypes;

// Tests that call Frames(1) in place of OpenLevel skip the opening panel, so their clock runs from
// the start.
class MissionManagerTest : public gametest::LevelFixture {
  protected:
    // The level opens with its objective panel shown and the stage paused, as the start-up does.
    void OpenLevel() {
        // Set before the first frame, because that is the frame in which the manager shows the
        // panel and pauses.
        manager->isShowMissionObjective = true;
        Frames(1);
    }
    void ClosePanel() { manager->OnObjectiveShowButtonClick(false); }
    // Returns a copy of the list, so indices shift when a mission retires: Missions()[0] may then
    // be a different one. A shared pointer taken from it keeps its mission alive after the manager
    // has dropped it.
    std::vector<std::shared_ptr<Mission>> Missions() const { return manager->GetMissions(); }
};

TEST_F(MissionManagerTest, FirstFrameShowsThePanelPausedAndStartsTheStageMusic) {
    data->GameMusicValue = 0.2f;
    OpenLevel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(rt().Time().timeScale, 0);
    EXPECT_TRUE(manager->runMissions);
    auto* audio = pkg::audio::AudioManager::Find();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->currentPlaylist, "GamePlay");
    EXPECT_FLOAT_EQ(audio->playlistVolume, 0.2f);
    ClosePanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(rt().Time().timeScale, 1);
}

TEST_F(MissionManagerTest, InOrderStartUpClampsTheAmountAndStartsEveryMissionAfterThePanelCloses) {
    AddKinds({Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL});
    OpenLevel();
    // Asks for 10 with three kinds registered and gets three, in the order they were added.
    manager->CreateStartupMissions(10, true);
    ASSERT_EQ(Missions().size(), 3u);
    const Kind expected[] = {Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Missions()[i]->missionIndex, i);
        EXPECT_EQ(Missions()[i]->KindName(), engine::EnumName(expected[i]));
    }

    // Well over the 3 s delay, yet it counts for nothing because the time scale is 0.
    Seconds(10);
    for (const auto& m : Missions())
        EXPECT_FALSE(m->active) << "the start delay waits while the panel is open";
    ClosePanel();
    // With the 0.1 s below this brackets the delay: nothing is active at 2.9 s and everything is
    // at 3.0 s.
    Seconds(2.9);
    for (const auto& m : Missions()) EXPECT_FALSE(m->active);
    Seconds(0.1);
    for (const auto& m : Missions())
        EXPECT_TRUE(m->active) << "all start together, 3 s after the panel closed";
    EXPECT_EQ(manager->ActiveMissionCount(), 3);
}

TEST_F(MissionManagerTest, InOrderStartUpOfTwoOfThreeKindsRunsTheFirstTwo) {
    AddKinds({Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL});
    Frames(1);
    manager->CreateStartupMissions(2, true);
    ASSERT_EQ(Missions().size(), 2u);
    EXPECT_EQ(Missions()[1]->KindName(), "OPEN_GATE");
    Seconds(3);
    Report(Kind::PICKUP_KEY);
    Report(Kind::OPEN_GATE);
    // Three kinds are registered and two are done, so the stage still counts as unfinished and the
    // counter keeps its 2 instead of going back to 0.
    EXPECT_EQ(manager->completeMissionCounter, 2) << "the exit's condition (all but one) is met";
}

TEST_F(MissionManagerTest, RandomStartUpNeverRepeatsAKindAndTheFourthDrawGivesNone) {
    AddKinds({Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL});
    // Set well above three so that the limit on running missions cannot be what refuses the fourth
    // draw; only the lack of a free kind can.
    manager->maximumActiveMissions = 10;
    Frames(1);
    std::set<std::string_view> kinds;
    for (int i = 0; i < 3; ++i) {
        auto mission = manager->SpawnRandomMission();
        ASSERT_NE(mission, nullptr);
        kinds.insert(mission->KindName());
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(manager->SpawnRandomMission(), nullptr);
}

TEST_F(MissionManagerTest, RandomStartUpStopsAtTheLimitOfRunningMissions) {
    AddKinds({Kind::PICKUP_KEY, Kind::OPEN_GATE, Kind::ESCAPE_TUNEL});
    manager->maximumActiveMissions = 1;
    Frames(1);
    manager->CreateStartupMissions(3, false);
    EXPECT_EQ(Missions().size(), 3u) << "running missions are counted only once started";
    Seconds(3);
    EXPECT_EQ(manager->SpawnRandomMission(), nullptr);
}

TEST_F(MissionManagerTest, AFinishedMissionIsSkippedAtOnceAndRetiredAfterTheDelay) {
    AddKinds({Kind::PICKUP_KEY, Kind::OPEN_GATE});
    Frames(1);
    manager->CreateStartupMissions(2, true);
    Seconds(3);
    // Held by the test so that its state can still be read once the manager has let the mission
    // go.
    auto key = Missions()[0];

    Report(Kind::PICKUP_KEY);
    EXPECT_TRUE(key->dying);
    // The second report does two things with different results: the event still raises the count
    // to 2, but the examination passes over the dying mission, so the score is not called again
    // and the row keeps 1/1.
    Report(Kind::PICKUP_KEY);
    EXPECT_EQ(score.calls, 1) << "later examinations skip it";
    EXPECT_EQ(key->count, 2) << "events still reach it until it is retired";
    EXPECT_EQ(key->objectiveDisplay->textEventCount->text, "1/1") << "its row is no longer refreshed";

    // The retire delay runs from the first report. At 2.9 s both missions are still listed, and at
    // 3.0 s one is left.
    Seconds(2.9);
    EXPECT_EQ(Missions().size(), 2u);
    Seconds(0.1);
    EXPECT_EQ(Missions().size(), 1u);
    EXPECT_FALSE(key->active);
    EXPECT_EQ(manager->ActiveMissionCount(), 1);
    EXPECT_FALSE(manager->MissionTypes()[0].inUse) << "its kind is free again";
    EXPECT_TRUE(manager->MissionTypes()[1].inUse);
    // Logged directly to the bus to test the registration alone. The count would be 3 if the
    // mission were still listening.
    events->LogEvent(EventOf(Kind::PICKUP_KEY));
    EXPECT_EQ(key->count, 2) << "a retired mission no longer listens";
    EXPECT_EQ(Values("mission", "status").back(), "retired");
}

TEST_F(MissionManagerTest, CompletingEveryObjectiveResetsTheCounter) {
    AddKinds({Kind::PICKUP_KEY, Kind::OPEN_GATE});
    Frames(1);
    manager->CreateStartupMissions(2, true);
    Seconds(3);
    Report(Kind::PICKUP_KEY);
    EXPECT_EQ(manager->completeMissionCounter, 1);
    EXPECT_FALSE(manager->allMissionComplete);
    // The last completion sets the flag and clears the counter in the same examination, so a
    // reader sees 0 here, not 2. Code that wants to know whether the stage is done has to use the
    // flag.
    Report(Kind::OPEN_GATE);
    EXPECT_TRUE(manager->allMissionComplete);
    EXPECT_EQ(manager->completeMissionCounter, 0);
}

TEST_F(MissionManagerTest, OpeningTheObjectivePanelFreezesEveryGameTimeWait) {
    Data(Kind::OPEN_GATE)->timeBased = true;
    // Five seconds of game time, far less than each 30 s pause below, so a clock that ignored the
    // pause would fail the mission.
    Data(Kind::OPEN_GATE)->missionTime = 5;
    AddKinds({Kind::PICKUP_KEY, Kind::OPEN_GATE});
    Frames(1);
    manager->CreateStartupMissions(2, true);
    Seconds(1);
    manager->OnObjectiveShowButtonClick(true);
    Seconds(30);
    EXPECT_FALSE(Missions()[0]->active) << "start delay frozen";
    manager->OnObjectiveShowButtonClick(false);
    // One second ran before the pause and two run now, which completes the 3 s start delay.
    Seconds(2);
    ASSERT_TRUE(Missions()[1]->active);

    manager->OnObjectiveShowButtonClick(true);
    Seconds(30);
    // Events and examinations still work while the panel is open; only waiting stops. The success
    // below is decided during the pause.
    Report(Kind::OPEN_GATE);
    EXPECT_TRUE(Missions()[1]->succeeded) << "the mission clock stood still";
    Report(Kind::PICKUP_KEY);
    Seconds(30);
    EXPECT_EQ(Missions().size(), 2u) << "retire delay frozen";

    // Started while paused, so its 3 s wait and the two retire delays are all still whole. The
    // three seconds after the panel closes finish all of them.
    manager->StartCoroutine("stageComplete", manager->stageComplete());
    Seconds(30);
    EXPECT_FALSE(stageClear->GetComponent<engine::TweenScale>()->enabled()) << "stage-clear wait frozen";
    manager->OnObjectiveShowButtonClick(false);
    Seconds(3);
    EXPECT_EQ(Missions().size(), 0u);
    EXPECT_TRUE(stageClear->GetComponent<engine::TweenScale>()->enabled());
}

TEST_F(MissionManagerTest, StageClearShowsTheBannerThenReturnsToTheMenuAsCleared) {
    Frames(1);
    // Drops what the first frame recorded, so the checks below see only what stage clear causes.
    ClearRecords();
    manager->StartCoroutine("stageComplete", manager->stageComplete());
    Seconds(2.9);
    EXPECT_FALSE(stageClear->GetComponent<engine::TweenScale>()->enabled());
    Seconds(0.1);
    EXPECT_TRUE(stageClear->GetComponent<engine::TweenScale>()->enabled());
    EXPECT_FALSE(data->isGameOverState);
    // The banner appears 3 s after the start, and the menu follows within one more second. The
    // result flags are set before the menu loads, since the menu reads them to choose its screen.
    Seconds(1);
    EXPECT_TRUE(data->isMissionComplete);
    EXPECT_TRUE(data->isGameOverState);
    EXPECT_EQ(AdsManagerCalls(), (std::vector<std::string>{"InitAds", "RequestBanners"}));
    EXPECT_EQ(Values("scene", "name").back(), "MainMenu");
    EXPECT_EQ(rt().Tasks().Count(), 0u) << "the task stopped itself";
}

// The game-over button loads the menu, which opens the game-over screen with the not-cleared result.
TEST_F(MissionManagerTest, GameOverButtonEndsTheStageNotCleared) {
    OpenLevel();
    // Set to true beforehand, so the false below must come from the button.
    data->isMissionComplete = true;
    manager->OnGameOverButtonClicked();
    EXPECT_EQ(rt().Time().timeScale, 1);
    EXPECT_FALSE(data->isMissionComplete);
    EXPECT_TRUE(data->isGameOverState);
    EXPECT_EQ(AdsManagerCalls().back(), "RequestBanners");
    // Gives the requested scene change time to happen; the menu's manager exists only after that.
    Frames(2);
    ASSERT_NE(GameManager::Instance(), nullptr) << "the menu scene loaded";
    EXPECT_EQ(GameManager::Instance()->activeState, GameManager::State::GAME_OVER);
    engine::Scene* menu = rt().Scenes().GetSceneByName("MainMenu");
    EXPECT_TRUE(menu->FindPath("UGUI Root/GameOver_Screen/Failed")->activeSelf());
    EXPECT_FALSE(menu->FindPath("UGUI Root/GameOver_Screen/Next")->activeSelf());
}

// The main-menu button leaves through the level's loading object: an interstitial 1.4 s later, then
// the menu, which opens its first screen.
TEST_F(MissionManagerTest, MainMenuButtonLeavesThroughTheLoadingObject) {
    OpenLevel();
    // Both flags are set beforehand to show that this button clears them. With isGameOverState
    // false the menu opens its main screen, where the game-over button, which sets it to true,
    // leads to the game-over screen.
    data->isGameOverState = true;
    data->isMissionComplete = true;
    manager->GotoMainMenu();
    EXPECT_EQ(rt().Time().timeScale, 1);
    EXPECT_FALSE(data->isMissionComplete);
    EXPECT_FALSE(data->isGameOverState);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(AdsManagerCalls().back(), "RequestBanners");

    // Brackets the delay: at 1.3 s the last ad call is still the banner request, and at 1.4 s the
    // interstitial has been asked for.
    Seconds(1.3);
    EXPECT_EQ(AdsManagerCalls().back(), "RequestBanners");
    Seconds(0.1);
    EXPECT_EQ(AdsManagerCalls().back(), "ShowFullScreenAds") << "1.4 s after the loading object started";
    // The menu comes in once the loading screen's fade-out has ended (about half a second).
    Seconds(0.6);
    ASSERT_NE(GameManager::Instance(), nullptr) << "the menu scene loaded";
    EXPECT_EQ(GameManager::Instance()->activeState, GameManager::State::MAIN_MENU);
}

}  // namespace
