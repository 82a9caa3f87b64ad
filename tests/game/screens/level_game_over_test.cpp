// The level screen's open and locked missions, the game-over result with the unlocking of the next
// mission, the ways on from the game-over screen, and the gameplay screen's banners.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/GameOverController.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/LevelController.h"
#include "game/screens/support/ScreenFixture.h"

namespace {

using screentest::GameObject;
using State = GameManager::State;

// The picture itself does not matter. Each call makes a separate sprite, so a test can tell an
// open mission from a locked one by which sprite its image holds.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
    sprite->name = name;
    return sprite;
}

// Plain pointers to components that belong to the menu's objects, kept so that tests can look at
// one mission without searching the panel again.
struct MissionPicture {
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    engine::Text* text = nullptr;
};

class LevelGameOverTest : public screentest::ScreenFixture {
  protected:
    // Builds the three screens by hand and wires up their controllers. Rebuild comes last, when
    // the panels, references and sprites are in place.
    LevelGameOverTest() {
        BuildMenu();
        GameObject& levelPanel = Panel("Level_Screen");
        level = &levelPanel.AddComponent<LevelController>();
        level->backButtonState = State::MAIN_MENU;
        level->MissionSelectButtonState = State::CHARACTER_SELECTION;
        level->enabledSprite = MakeSprite("open");
        level->disableSprite = MakeSprite("locked");
        level->textEnableColor = {1, 1, 1, 1};
        level->disableColor = {0.4f, 0.4f, 0.4f, 1};
        // Objects are named from 1 but missions are numbered from 0, so Mission_1 is mission 0 and
        // Mission_7 is mission 6.
        for (int i = 0; i < 7; ++i) {
            GameObject& picture = Child(levelPanel, "Mission_" + std::to_string(i + 1));
            MissionPicture m;
            m.image = &picture.AddComponent<engine::Image>();
            m.button = &Child(picture, "Button").AddComponent<engine::Button>();
            m.text = &Child(picture, "MissionText").AddComponent<engine::Text>();
            // The controller is handed just the image; the button and text are children of the
            // same picture, and the tests expect them to change with it.
            level->missionImages.emplace_back(m.image);
            missions.push_back(m);
        }
        // Mission 0 as the scene draws it, which no refresh may change.
        sceneSprite = MakeSprite("scene");
        missions[0].image->sprite = sceneSprite;
        missions[0].text->color = {0.9f, 0.8f, 0.1f, 1};

        GameObject& overPanel = Panel("GameOver_Screen");
        over = &overPanel.AddComponent<GameOverController>();
        over->MissionCompleteSprite = &Child(overPanel, "Mission_Complete");
        over->GaverOverSprite = &Child(overPanel, "Mission_Failed");
        over->nextMissionButton = &Child(overPanel, "Next_Mission");

        gameplayPanel = &Panel("Game_Play_Screen");
        gameplayPanel->SetActive(false);  // as the menu scene holds it
        gameplay = &gameplayPanel->AddComponent<GamePlayController>();
        Rebuild();
    }

    // The stage just ended with mission `mission` played.
    void EndStage(int mission, bool cleared) {
        // Both values must be in place before the state changes, because entering GAME_OVER works
        // out the result at once: the tests read it without running a frame.
        data->selectedMission = mission;
        data->isMissionComplete = cleared;
        manager->ChangeState(State::GAME_OVER);
    }

    LevelController* level = nullptr;
    std::vector<MissionPicture> missions;
    std::shared_ptr<engine::Sprite> sceneSprite;
    GameOverController* over = nullptr;
    GameObject* gameplayPanel = nullptr;
    GamePlayController* gameplay = nullptr;
};

TEST_F(LevelGameOverTest, LevelScreenOpensUnlockedMissionsAndNeverTouchesMissionZero) {
    // The number in the key is the mission's number, so Level1 opens mission 1. The two unlocks
    // take different routes, one through DataManager and one straight into the store.
    data->SetLevel("Level1");
    Store().SetInt("Level3", 2);  // any value but 0 unlocks
    manager->ChangeState(State::LEVEL_SELECTION);

    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE("mission " + std::to_string(i));
        const bool open = i == 1 || i == 3;
        const MissionPicture& m = missions[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.button->enabled(), open);
        EXPECT_EQ(m.image->sprite, open ? level->enabledSprite : level->disableSprite);
        EXPECT_EQ(m.text->color, open ? level->textEnableColor : level->disableColor);
    }
    EXPECT_FALSE(missions[2].button->Press()) << "a locked mission's button does not react";
    EXPECT_EQ(missions[0].image->sprite, sceneSprite);
    EXPECT_EQ(missions[0].text->color, (engine::Color{0.9f, 0.8f, 0.1f, 1}));
    EXPECT_TRUE(missions[0].button->enabled());
    EXPECT_FALSE(Store().HasKey("Level0")) << "mission 0 is never asked about";
}

TEST_F(LevelGameOverTest, ClearingMissionZeroOpensMissionOneOnTheLevelScreen) {
    // A first visit while mission 1 is still locked; without it the second visit would not prove
    // that the screen refreshes.
    manager->ChangeState(State::LEVEL_SELECTION);
    EXPECT_FALSE(missions[1].button->enabled());
    EndStage(0, true);
    manager->ChangeState(State::LEVEL_SELECTION);
    EXPECT_TRUE(missions[1].button->enabled()) << "the level screen refreshes on every entry";
    EXPECT_EQ(missions[1].image->sprite, level->enabledSprite);
}

TEST_F(LevelGameOverTest, PickingAMissionStoresItAndAnIndexOutsideTheListIsIgnored) {
    manager->ChangeState(State::LEVEL_SELECTION);
    level->OnSelectMissionButtonClick(4);
    EXPECT_EQ(data->selectedMission.Get(), 4);
    EXPECT_EQ(manager->activeState, State::CHARACTER_SELECTION);
    EXPECT_EQ(CountLogged("debug", "selectedMission4"), 1);

    manager->ChangeState(State::LEVEL_SELECTION);
    // Drops what the valid pick recorded, so that the errors and ad calls checked below come from
    // here on.
    ClearRecords();
    // The nearest indexes outside 0 to 6, one on either side; each is expected to log one error.
    for (int bad : {-1, 7}) level->OnSelectMissionButtonClick(bad);
    EXPECT_EQ(data->selectedMission.Get(), 4);
    EXPECT_EQ(manager->activeState, State::LEVEL_SELECTION);
    EXPECT_EQ(Logged("error").size(), 2u);

    level->OnBackBottonClick();
    EXPECT_EQ(manager->activeState, State::MAIN_MENU);
    EXPECT_EQ(AdsCalls(), (std::vector<std::string>{"HideBigBannner"})) << "leaving hides the big banner";
}

// A cleared stage unlocks the next mission as soon as the result shows, never past mission 6, and the
// next-mission button plays it.
TEST_F(LevelGameOverTest, ClearedStageUnlocksTheNextMissionUpToSix) {
    // Pairs of the mission played and the one expected next: played + 1, held at 6, so 5 gives 6
    // and 6 gives 6 again.
    const std::pair<int, int> cases[] = {{0, 1}, {2, 3}, {5, 6}, {6, 6}};
    for (const auto& [played, next] : cases) {
        SCOPED_TRACE("cleared mission " + std::to_string(played));
        // Each case starts from an empty store. Otherwise the Level6 unlock from clearing mission
        // 5 would still be there for mission 6, and its check could pass without a new unlock.
        Store().DeleteAll();
        EndStage(played, true);
        EXPECT_TRUE(over->MissionCompleteSprite->activeSelf());
        EXPECT_FALSE(over->GaverOverSprite->activeSelf());
        EXPECT_TRUE(over->nextMissionButton->activeSelf());
        EXPECT_EQ(over->missiontoUnlock, next);
        EXPECT_TRUE(data->GetLevel(DataManager::LevelKey(next))) << "before any button is pressed";
        EXPECT_FALSE(Store().HasKey("Level7"));

        over->OnNextMissionButtonClick();
        EXPECT_EQ(data->selectedMission.Get(), next);
        EXPECT_EQ(manager->activeState, State::LOADING);
    }
}

TEST_F(LevelGameOverTest, FailedStageShowsTheFailureAndUnlocksNothing) {
    // A cleared stage comes first to give missiontoUnlock a known value. If the failure of mission
    // 4 were treated as a clear, that value would become 5 and Level5 would be stored.
    EndStage(2, true);
    ASSERT_EQ(over->missiontoUnlock, 3);
    EndStage(4, false);
    EXPECT_FALSE(over->MissionCompleteSprite->activeSelf());
    EXPECT_TRUE(over->GaverOverSprite->activeSelf());
    EXPECT_FALSE(over->nextMissionButton->activeSelf()) << "the earlier unlock cannot be played through it";
    EXPECT_EQ(over->missiontoUnlock, 3) << "keeps its value";
    EXPECT_FALSE(Store().HasKey("Level5"));
}

TEST_F(LevelGameOverTest, RetryAnotherMissionAndBackLeaveTheGameOverScreen) {
    EndStage(2, true);
    // Clearing mission 2 made 3 the next one, but a retry goes by the mission just played.
    over->OnTryAgainButtonClick();
    EXPECT_EQ(data->selectedMission.Get(), 2) << "the same mission again";
    EXPECT_EQ(manager->activeState, State::LOADING);
    EXPECT_TRUE(data->GetLevel("Level3")) << "the unlock stays";

    EndStage(2, false);
    // Nothing in this test has unlocked mission 5 and the pick is still accepted: this handler is
    // expected to go by the range of missions, not by their locks.
    over->OnSelectMissionButtonClick(5);
    EXPECT_EQ(data->selectedMission.Get(), 5);
    EXPECT_EQ(manager->activeState, State::LOADING);

    EndStage(1, false);
    ClearRecords();
    // One past the last mission, 6. The selection made by EndStage has to survive.
    over->OnSelectMissionButtonClick(7);
    EXPECT_EQ(data->selectedMission.Get(), 1);
    EXPECT_EQ(manager->activeState, State::GAME_OVER) << "an index outside the missions is ignored";
    EXPECT_EQ(Logged("error").size(), 1u);

    over->OnBackButtonClick();
    EXPECT_EQ(manager->activeState, State::MAIN_MENU);
}

TEST_F(LevelGameOverTest, GameOverShowsTheBigBannerFirstAndLeavingHidesOnlyIt) {
    // Drops the calls recorded so far, as the next check compares the whole list, order included.
    ClearRecords();
    EndStage(0, false);
    EXPECT_EQ(AdsCalls(), (std::vector<std::string>{"DisplayBigBannerAds", "DisplayBannerAds"}));
    ClearRecords();
    manager->ChangeState(State::MAIN_MENU);
    // The list has to match exactly, so a call that hid the other banner as well would fail here.
    EXPECT_EQ(AdsCalls(), (std::vector<std::string>{"HideBigBannner"}));
}

// The gameplay screen removes the banners on its first frame, which is the first frame it is shown.
TEST_F(LevelGameOverTest, GameplayScreenDestroysTheBannersWhenItFirstShows) {
    Frames(3);
    // The panel has been inactive during these frames, so the gameplay controller has not had its
    // first frame yet.
    const auto before = AdsCalls();
    EXPECT_EQ(std::count(before.begin(), before.end(), "DestoryBanners"), 0) << "its panel is still hidden";
    ClearRecords();
    manager->ChangeState(State::GAME_PLAY);
    Frames(1);
    // Leaves and comes back without clearing the records, so a call repeated on the second entry
    // would raise the count to 2.
    manager->ChangeState(State::MAIN_MENU);
    manager->ChangeState(State::GAME_PLAY);
    Frames(1);
    const auto calls = AdsCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DestoryBanners"), 1) << "once, not on each entry";
    gameplay->On_Pause_Button_Click();
    EXPECT_EQ(CountLogged("debug", "Pause panel"), 1);
}

}  // namespace
