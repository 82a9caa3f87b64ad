/*
 * Drives the menu's state machine through scene starts, state changes, a rebuild and reloads, and
 * checks which panels show and what was recorded. All tests but the last build the scene in code
 * and then run one frame, in which the panels are collected and the first state is entered, so
 * anything the start should see has to be set before that frame. Later steps go through
 * ChangeState, and their effects are read from panel visibility, the probes' logs and the recorded
 * ad calls and screen states. ClearRecords drops what earlier steps recorded, so that exact
 * comparisons cover only the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/screens/GameOverController.h"
#include "game/screens/LevelController.h"
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenTable.h"
#include "game/shell/StateChanger.h"
#include "game/support/GameFixture.h"
#include "packages/audio/AudioManager.h"

namespace {

using engine::GameObject;
using State = GameManager::State;

// Notes when its panel is shown or hidden.
class PanelProbe : public engine::Component {
  public:
    // Assigned only after AddComponent returns, so a callback that comes earlier finds null and
    // notes nothing.
    std::vector<std::string>* log = nullptr;
    void OnEnable() override {
        if (log) log->push_back("shown");
    }
    void OnDisable() override {
        if (log) log->push_back("hidden");
    }
};

// The controller of a screen only this test has: notes its entries and exits.
class ProbeController : public engine::Component {
  public:
    // Must be set before the screen is first entered or left, since Init and Exit use it without a
    // null check.
    std::vector<std::string>* log = nullptr;
    void Init() { log->push_back("init"); }
    void Exit() { log->push_back("exit"); }
    static void Reflect(engine::TypeBuilder<ProbeController>& t) { (void)t; }
};

class GameManagerTest : public gametest::GameFixture {
  protected:
    // A derived destructor's body runs before the members are destroyed, so panelLog still exists
    // here; a shutdown left to the base destructor would come too late.
    ~GameManagerTest() override { Shutdown(); }  // the panel probe writes to panelLog until then

    // A menu scene built in code: managers, a screen root with the given panels, and a StateChanger.
    void BuildMenu() {
        engine::Scene& scene = NewScene("MainMenu");
        GameObject& managers = scene.CreateObject("Managers");
        manager = &managers.AddComponent<GameManager>();
        data = &managers.AddComponent<DataManager>();
        root = &scene.CreateObject("UGUI Root");
        // The surrounding spaces are deliberate: lookups use "Level_Screen", so they work only if
        // collection trims the name.
        levelPanel = &Child(*root, "  Level_Screen ", "MenuSystem");
        levelPanel->AddComponent<LevelController>();
        gameOverPanel = &Child(*root, "GameOver_Screen", "MenuSystem");
        gameOverPanel->AddComponent<GameOverController>();
        gameOverPanel->AddComponent<PanelProbe>().log = &panelLog;
        // Two untagged siblings, one shown and one hidden, reveal whether collecting panels
        // changes the visibility of objects it should skip.
        background = &Child(*root, "Background", "Untagged");
        hiddenDecor = &Child(*root, "Decor", "Untagged");
        hiddenDecor->SetActive(false);
        auto& changer = scene.CreateObject("StateChanger").AddComponent<StateChanger>();
        changer.gameStartState = State::MAIN_MENU;
        changer.GameOverState = State::GAME_OVER;
        // Creating the ads manager now gets its InitAds call recorded before a test clears the
        // records, so later lists hold only what the screens ask for.
        AdsManager::Instance();
    }

    static GameObject& Child(GameObject& parent, const std::string& name, const std::string& tag) {
        GameObject& child = parent.AddChild(std::make_unique<GameObject>(name));
        child.SetTag(tag);
        return child;
    }

    std::vector<std::string> AdsCalls() const { return AdsManagerCalls(); }

    GameManager* manager = nullptr;
    DataManager* data = nullptr;
    GameObject* root = nullptr;
    GameObject* levelPanel = nullptr;
    GameObject* gameOverPanel = nullptr;
    GameObject* background = nullptr;
    GameObject* hiddenDecor = nullptr;
    std::vector<std::string> panelLog;
};

TEST_F(GameManagerTest, SceneStartCollectsOnlyTaggedPanelsUnderTrimmedNamesAndHidesThem) {
    BuildMenu();
    Frames(1);

    // ASSERT rather than EXPECT, because the lookups and indexing below need both entries to
    // exist.
    ASSERT_EQ(manager->UIPanels.size(), 2u);
    EXPECT_EQ(manager->UIPanels.at("Level_Screen").Get(), levelPanel) << "found under its trimmed name";
    EXPECT_EQ(manager->UIPanels.at("GameOver_Screen").Get(), gameOverPanel);
    ASSERT_EQ(manager->UIPanelList.size(), 2u);
    EXPECT_EQ(manager->UIPanelList[0].Get(), levelPanel) << "collection follows hierarchy order";
    EXPECT_EQ(manager->UiRoot.Get(), root);
    EXPECT_FALSE(levelPanel->activeSelf()) << "a collected panel is hidden even though the scene showed it";
    EXPECT_FALSE(gameOverPanel->activeSelf());
    EXPECT_TRUE(background->activeSelf()) << "untagged children keep their visibility";
    EXPECT_FALSE(hiddenDecor->activeSelf());

    // No main menu panel in this scene: the state is active without one.
    EXPECT_EQ(manager->GetCurrentActiveState(), State::MAIN_MENU);
    EXPECT_EQ(Values("screen", "state"), (std::vector<std::string>{"MAIN_MENU"}));
    // Twelve states plus the empty slot 0 make 13.
    EXPECT_EQ(manager->gameState.size(), 13u);
    EXPECT_EQ(manager->gameState[0], nullptr) << "slot 0 stays empty";

    // Drops the InitAds call from building the menu, which would break the count of 0 below.
    ClearRecords();
    manager->ChangeState(State::LEVEL_SELECTION);
    EXPECT_TRUE(levelPanel->activeSelf());
    EXPECT_EQ(AdsCalls().size(), 0u) << "entering the level screen asks for no banner";
    manager->ChangeState(State::MAIN_MENU);
    EXPECT_FALSE(levelPanel->activeSelf());
    EXPECT_EQ(AdsCalls(), (std::vector<std::string>{"HideBigBannner"})) << "leaving the level screen";
}

// A screen is one row of the screen table; added there, it is entered and left like the game's own.
TEST_F(GameManagerTest, AScreenAddedToTheTableIsEnteredAndLeftLikeTheGamesOwn) {
    // The standard table fills slots 0 to 12 of gameState, so 20 collides with none of the game's
    // states.
    const auto probe = static_cast<State>(20);
    ScreenTable& screens = rt().Get<ScreenTable>();
    // The row has to be in the table before the frame that starts the scene and builds the states.
    screens.Add<ProbeController>(probe, "ProbeController", "Probe_Screen");
    EXPECT_NE(rt().Types().Find("ProbeController"), nullptr) << "the row registers its controller";
    // Two rows must be refused: one repeats a state already in the table, the other claims
    // INITIAL, the value activeState holds while no screen is entered.
    EXPECT_THROW(screens.Add<ProbeController>(probe, "ProbeController", "Other_Screen"), std::logic_error);
    EXPECT_THROW(screens.Add<ProbeController>(State::INITIAL, "ProbeController", "Other_Screen"),
                 std::logic_error);

    BuildMenu();
    GameObject& panel = Child(*root, "Probe_Screen", "MenuSystem");
    std::vector<std::string> log;
    panel.AddComponent<ProbeController>().log = &log;
    Frames(1);
    EXPECT_FALSE(panel.activeSelf());

    manager->ChangeState(probe);
    EXPECT_TRUE(panel.activeSelf());
    manager->ChangeState(State::LEVEL_SELECTION);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(levelPanel->activeSelf());
    // One entry and one exit: the start and the move to the level screen must not call the
    // controller an extra time.
    EXPECT_EQ(log, (std::vector<std::string>{"init", "exit"}));
}

TEST_F(GameManagerTest, ChangingToTheActiveStateExitsItThenEntersItAgain) {
    BuildMenu();
    Frames(1);
    manager->ChangeState(State::GAME_OVER);
    // The first entry has already logged "shown" and requested banners; clearing both logs leaves
    // only the second change to compare.
    ClearRecords();
    panelLog.clear();

    manager->ChangeState(State::GAME_OVER);
    EXPECT_EQ(panelLog, (std::vector<std::string>{"hidden", "shown"}));
    // HideBigBannner comes from Exit and the two Display calls from Init, so this order would
    // change if the new entry began before the old one was left.
    EXPECT_EQ(AdsCalls(),
              (std::vector<std::string>{"HideBigBannner", "DisplayBigBannerAds", "DisplayBannerAds"}))
        << "the controller's Exit completes before its Init";
    EXPECT_EQ(manager->previousState, State::GAME_OVER);
    EXPECT_TRUE(gameOverPanel->activeSelf());
}

TEST_F(GameManagerTest, FirstChangeAfterARebuildExitsNothing) {
    BuildMenu();
    Frames(1);
    manager->ChangeState(State::GAME_OVER);
    // Rebuilding resets activeState to INITIAL without running the old controller's Exit, so the
    // next change has nothing to leave.
    manager->GetAllUiPanels();
    EXPECT_EQ(manager->activeState, State::INITIAL);
    EXPECT_FALSE(gameOverPanel->activeSelf()) << "the rebuild collected and hid it";
    ClearRecords();

    manager->ChangeState(State::LEVEL_SELECTION);
    EXPECT_EQ(manager->previousState, State::INITIAL);
    EXPECT_TRUE(AdsCalls().empty())
        << "the game-over state of before the rebuild was not exited (no HideBigBannner)";
    EXPECT_TRUE(levelPanel->activeSelf());
    EXPECT_EQ(Values("screen", "state"), (std::vector<std::string>{"LEVEL_SELECTION"}));
}

TEST_F(GameManagerTest, SceneStartAppliesStoredVolumesAndStartsMenuMusic) {
    BuildMenu();
    // Set before the first frame because the start reads them. The two values differ so that
    // swapping music (playlistVolume) and sound (masterVolume) would fail the test.
    data->GameMusicValue = 0.25f;
    data->GameSoundValue = 0.75f;
    Frames(1);
    auto* audio = pkg::audio::AudioManager::Find();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->playlistVolume, 0.25f);
    EXPECT_FLOAT_EQ(audio->masterVolume, 0.75f);
    EXPECT_EQ(audio->currentPlaylist, "MainMenu");
}

TEST_F(GameManagerTest, SecondManagerDestroysItselfAndTheFirstKeepsItsState) {
    BuildMenu();
    Frames(1);
    manager->ChangeState(State::GAME_OVER);

    engine::Scene& other = NewScene("Other");
    GameObject& duplicate = other.CreateObject("Managers");
    duplicate.AddComponent<GameManager>();
    // The duplicate has removed itself by the end of this frame. Its teardown must leave the first
    // manager's registration alone, hence the checks on Instance and instanceFound.
    Frames(1);
    EXPECT_EQ(other.rootObjects().size(), 0u) << "the duplicate's object is gone";
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(manager->activeState, State::GAME_OVER);
    EXPECT_TRUE(GameManager::instanceFound);
}

TEST_F(GameManagerTest, NewRuntimeStartsWithNoManagerFound) {
    BuildMenu();
    Frames(1);
    // The pointers BuildMenu stored belong to the previous runtime from here on, so only the
    // statics are read.
    Restart();
    EXPECT_FALSE(GameManager::instanceFound);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(DataManager::Instance(), nullptr);
}

// The menu scene loaded from its file after a cleared stage opens the game-over screen; loaded once
// more it opens the first screen, since the flag was cleared.
TEST_F(GameManagerTest, GameOverFlagSendsOnlyTheNextMenuStartToTheGameOverScreen) {
    // BuildMenu is not used here, so the fixture's pointers stay null and the managers are reached
    // through Instance.
    LoadScene("MainMenu");
    Frames(1);
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_EQ(first->activeState, State::MAIN_MENU);

    DataManager* dm = DataManager::Instance();
    // Set before the reload, since the menu start reads them. With mission 2 complete, the
    // game-over screen shows Cleared instead of Failed and unlocks Level3.
    dm->isGameOverState = true;
    dm->isMissionComplete = true;
    dm->selectedMission = 2;
    LoadScene("MainMenu");
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), first) << "the surviving manager runs the new scene's panels";
    EXPECT_EQ(DataManager::Instance(), dm);
    EXPECT_EQ(first->activeState, State::GAME_OVER);
    EXPECT_FALSE(dm->isGameOverState) << "the menu start clears the flag";
    EXPECT_TRUE(dm->GetLevel("Level3")) << "the game-over screen unlocked the next mission";
    // The managers survive the load but the panels belong to the newly loaded scene, so they are
    // looked up by path.
    engine::Scene* menu = rt().Scenes().GetSceneByName("MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->FindPath("UGUI Root/GameOver_Screen")->activeSelf());
    EXPECT_TRUE(menu->FindPath("UGUI Root/GameOver_Screen/Cleared")->activeSelf());
    EXPECT_FALSE(menu->FindPath("UGUI Root/GameOver_Screen/Failed")->activeSelf());

    LoadScene("MainMenu");
    Frames(1);
    EXPECT_EQ(first->activeState, State::MAIN_MENU);
    // Nothing was cleared in this test, so the list covers all three starts, one state each.
    EXPECT_EQ(Values("screen", "state"), (std::vector<std::string>{"MAIN_MENU", "GAME_OVER", "MAIN_MENU"}));
}

}  // namespace
