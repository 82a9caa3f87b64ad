// The shipped content end to end: boots from build index 0 into the menu scene and walks every screen
// through its buttons, sliders and toggle as a player would, including two trips to the level and back
// (the way back is what the level's mission manager does when a stage ends).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/net/Reachability.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRouter.h"
#include "game/GameSetup.h"
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"

namespace {

using State = GameManager::State;

class MenuWalkTest : public ::testing::Test {
  protected:
    MenuWalkTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::RuntimeOptions options;
        options.contentDir = CELLBLOCK_CONTENT_DIR;
        options.seed = 7;
        runtime = std::make_unique<engine::Runtime>(std::move(options));
        runtime->GetTrace().SetObserver([this](const nlohmann::ordered_json& r) { records.push_back(r); });
        SetupRuntime(*runtime);
        // No content server in a unit test: the platform reports no internet, as `--offline` does.
        if (auto* reachability = runtime->TryGet<engine::Reachability>()) reachability->SetReachable(false);
        EXPECT_TRUE(runtime->Scenes().LoadBuildList(std::filesystem::path(CELLBLOCK_CONTENT_DIR) / "scenes"));
        runtime->Boot();
    }
    ~MenuWalkTest() override {
        runtime->GetTrace().SetObserver(nullptr);
        runtime.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->RunFrame(1.0 / 60.0);
    }
    void Seconds(double s) {
        const double end = runtime->Time().unscaledTime + s - 1e-9;
        while (runtime->Time().unscaledTime < end) Frames(1);
    }
    GameManager& Manager() { return *GameManager::Instance(); }
    DataManager& Data() { return *DataManager::Instance(); }
    State Screen() { return GameManager::Instance() ? GameManager::Instance()->activeState : State::INITIAL; }
    std::string ActiveScene() {
        engine::Scene* s = runtime->Scenes().GetActiveScene();
        return s ? s->name() : "";
    }
    // Frames until the screen is `state` in the scene `sceneName`, at most `limit` seconds of real time.
    ::testing::AssertionResult WaitScreen(State state, const std::string& sceneName = "MainMenu",
                                          double limit = 10) {
        const double end = runtime->Time().unscaledTime + limit;
        while (runtime->Time().unscaledTime < end) {
            if (ActiveScene() == sceneName && Screen() == state) return ::testing::AssertionSuccess();
            Frames(1);
        }
        return ::testing::AssertionFailure()
               << "still on " << engine::EnumName(Screen()) << " in '" << ActiveScene() << "'";
    }
    ::testing::AssertionResult WaitScene(const std::string& sceneName, double limit = 10) {
        const double end = runtime->Time().unscaledTime + limit;
        while (runtime->Time().unscaledTime < end) {
            if (ActiveScene() == sceneName) return ::testing::AssertionSuccess();
            Frames(1);
        }
        return ::testing::AssertionFailure() << "the active scene is '" << ActiveScene() << "'";
    }

    engine::UiRouter& Router() { return runtime->Get<engine::UiRouter>(); }
    // Presses a button of the menu's screen root, then lets one frame pass.
    ::testing::AssertionResult Click(const std::string& path) {
        engine::PressResult result = Router().PressButton("UGUI Root/" + path);
        Frames(1);
        if (!result) return ::testing::AssertionFailure() << path << ": " << result.message;
        return ::testing::AssertionSuccess();
    }
    bool Active(const std::string& path) {
        engine::GameObject* o = runtime->Scenes().Find("UGUI Root/" + path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        engine::GameObject* o = runtime->Scenes().Find("UGUI Root/" + path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    engine::PrefsStore& Store() { return runtime->Get<engine::PrefsStore>(); }
    std::vector<std::string> Ads() const {
        std::vector<std::string> out;
        for (const auto& r : records) {
            if (r.value("type", "") == "ads") out.push_back(r.value("call", ""));
        }
        return out;
    }

    // How a stage ends in the level, once it has started (its objective panel pauses the game): the
    // mission manager restores the time scale, sets the run flags and loads the menu.
    void EndStage(bool cleared) {
        Frames(3);
        runtime->Time().timeScale = 1;
        Data().isMissionComplete = cleared;
        Data().isGameOverState = true;
        runtime->Scenes().LoadScene("MainMenu");
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::vector<nlohmann::ordered_json> records;
};

TEST_F(MenuWalkTest, BootsIntoTheMainMenuAndWalksEveryScreen) {
    // Boot: the boot scene loads the menu, which opens on the main menu.
    ASSERT_TRUE(WaitScreen(State::MAIN_MENU, "MainMenu", 5));
    for (const engine::ContentError& e : runtime->Content().Errors()) {
        const bool mine =
            e.file.rfind("scenes/Boot", 0) == 0 || e.file.rfind("scenes/MainMenu", 0) == 0 ||
            (e.file.rfind("prefabs/menu/", 0) == 0 && e.file.find("Character_") == std::string::npos &&
             e.file.find("Bonus_") == std::string::npos && e.file.find("Coin_") == std::string::npos);
        EXPECT_FALSE(mine) << e.ToString();
    }
    EXPECT_TRUE(Active("MAin_Menu_Screen"));
    EXPECT_FALSE(Active("MAin_Menu_Screen/Cross_Promo_Panel")) << "offline: no promotion this run";
    EXPECT_NE(Manager().panelCrossPromo.Get(), nullptr) << "the promotion panel is wired to the manager";
    EXPECT_NE(Manager().crossPromoImage.Get(), nullptr);
    EXPECT_FALSE(Active("Level_Screen"));

    // Main menu: music and sound on and off, more games, the buttons that go nowhere.
    ASSERT_TRUE(Active("MAin_Menu_Screen/Music_On"));
    ASSERT_TRUE(Click("MAin_Menu_Screen/Music_On"));
    EXPECT_EQ(Store().GetFloat("GameMusicVaue", -1), 0.0f);
    ASSERT_TRUE(Click("MAin_Menu_Screen/Music_Off"));
    EXPECT_EQ(Store().GetFloat("GameMusicVaue", -1), 1.0f);
    ASSERT_TRUE(Click("MAin_Menu_Screen/Sound_On"));
    EXPECT_EQ(Store().GetFloat("GameSoundValue", -1), 0.0f);
    EXPECT_TRUE(Active("MAin_Menu_Screen/Sound_Off"));
    ASSERT_TRUE(Click("MAin_Menu_Screen/Sound_Off"));
    EXPECT_EQ(Store().GetFloat("GameSoundValue", -1), 1.0f);
    ASSERT_TRUE(Click("MAin_Menu_Screen/More"));
    EXPECT_EQ(Ads().back(), "ShowFullScreenAds");
    ASSERT_TRUE(Click("MAin_Menu_Screen/LeaderBoard"));
    ASSERT_TRUE(Click("MAin_Menu_Screen/FaceBook"));
    EXPECT_EQ(Screen(), State::MAIN_MENU);

    // Settings: sliders, the help toggle, credits, help and back.
    ASSERT_TRUE(Click("MAin_Menu_Screen/Settings"));
    EXPECT_EQ(Screen(), State::SETTING);
    ASSERT_TRUE(Router().SetSlider("UGUI Root/Setting_Screen/Volume/Music_Slider", 0.2f));
    ASSERT_TRUE(Router().SetSlider("UGUI Root/Setting_Screen/Volume/Sound_Slider", 0.7f));
    EXPECT_FLOAT_EQ(Store().GetFloat("GameMusicVaue", -1), 0.2f);
    EXPECT_FLOAT_EQ(Store().GetFloat("GameSoundValue", -1), 0.7f);
    ASSERT_TRUE(Router().SetToggle("UGUI Root/Setting_Screen/Volume/Help_Toggle", true));
    EXPECT_EQ(Store().GetString("isHelp"), "True");
    ASSERT_TRUE(Router().SetToggle("UGUI Root/Setting_Screen/Volume/Help_Toggle", false));
    EXPECT_EQ(Store().GetString("isHelp"), "False");
    ASSERT_TRUE(Click("Setting_Screen/Volume/Credits"));
    EXPECT_EQ(Screen(), State::SETTING);
    ASSERT_TRUE(Click("Setting_Screen/Volume/Help"));
    EXPECT_EQ(Screen(), State::HELP);
    EXPECT_TRUE(Active("Help_Screen"));
    ASSERT_TRUE(Click("Help_Screen/Back"));
    EXPECT_EQ(Screen(), State::SETTING);
    ASSERT_TRUE(Click("Setting_Screen/Back"));
    EXPECT_EQ(Screen(), State::MAIN_MENU);
    EXPECT_TRUE(Active("MAin_Menu_Screen/Music_On")) << "music at 0.2 is on";

    // Store, the coin store and back.
    ASSERT_TRUE(Click("MAin_Menu_Screen/Store"));
    EXPECT_EQ(Screen(), State::STORE);
    ASSERT_TRUE(Click("Store_Screen/Coins/Get_Coins"));
    EXPECT_EQ(Screen(), State::COIN_STORE);
    ASSERT_TRUE(Click("Coin_Store_Screen/Back"));
    if (Screen() == State::STORE) {
        ASSERT_TRUE(Click("Store_Screen/Back"));
    }
    EXPECT_EQ(Screen(), State::MAIN_MENU);

    // The bonus screen opened from the main menu leads back there.
    ASSERT_TRUE(Click("MAin_Menu_Screen/Bonus"));
    EXPECT_EQ(Screen(), State::BONUS);
    EXPECT_TRUE(Data().isSpinMenu);
    ASSERT_TRUE(Click("Bonus_Screen/Back"));
    EXPECT_EQ(Screen(), State::MAIN_MENU);

    // Level selection: only mission 1 (number 0) is open on a fresh install; the objectives and back.
    ASSERT_TRUE(Click("MAin_Menu_Screen/Play"));
    EXPECT_EQ(Screen(), State::LEVEL_SELECTION);
    EXPECT_FALSE(Click("Level_Screen/Missions/Mission_2/Button")) << "a locked mission";
    ASSERT_TRUE(Click("Level_Screen/Objectives"));
    EXPECT_EQ(Screen(), State::GAME_OBJECTIVE);
    ASSERT_TRUE(Click("Game_Objective_Screen/Back"));
    EXPECT_EQ(Screen(), State::LEVEL_SELECTION);
    ASSERT_TRUE(Click("Level_Screen/Back"));
    EXPECT_EQ(Screen(), State::MAIN_MENU);

    // Mission 1, the gun screen and back, then on to the level.
    ASSERT_TRUE(Click("MAin_Menu_Screen/Play"));
    ASSERT_TRUE(Click("Level_Screen/Missions/Mission_1/Button"));
    EXPECT_EQ(Screen(), State::CHARACTER_SELECTION);
    EXPECT_EQ(Data().selectedMission.Get(), 0);
    ASSERT_TRUE(Click("Character_Selection_Screen/Back"));
    EXPECT_EQ(Screen(), State::LEVEL_SELECTION);
    ASSERT_TRUE(Click("Level_Screen/Missions/Mission_1/Button"));
    ASSERT_TRUE(Click("Character_Selection_Screen/Play"));
    EXPECT_EQ(Screen(), State::LOADING);
    EXPECT_TRUE(Active("Loading_Screen"));
    Seconds(1.5);
    EXPECT_EQ(Ads().back(), "ShowFullScreenAds") << "the interstitial 1.4 s after the loading screen opened";
    EXPECT_TRUE(Active("Loading_Screen/Fade_Overlay"));
    ASSERT_TRUE(WaitScene("Level", 3));

    // A cleared stage: the game-over screen shows it and has opened mission 2.
    EndStage(true);
    ASSERT_TRUE(WaitScreen(State::GAME_OVER));
    EXPECT_TRUE(Active("GameOver_Screen/Mission_Complete"));
    EXPECT_FALSE(Active("GameOver_Screen/Mission_Failed"));
    EXPECT_EQ(Store().GetInt("Level1"), 1);
    EXPECT_EQ(Text("GameOver_Screen/Mission_Complete/Caption"), "MISSION COMPLETE");
    ASSERT_TRUE(Click("GameOver_Screen/Next_Mission"));
    EXPECT_EQ(Screen(), State::LOADING);
    EXPECT_EQ(Data().selectedMission.Get(), 1);
    ASSERT_TRUE(WaitScene("Level", 4));

    // A failed stage: no next mission; retry, from mission 1, the mission list and the main menu.
    EndStage(false);
    ASSERT_TRUE(WaitScreen(State::GAME_OVER));
    EXPECT_TRUE(Active("GameOver_Screen/Mission_Failed"));
    EXPECT_FALSE(Click("GameOver_Screen/Next_Mission")) << "hidden after a failed stage";
    EXPECT_FALSE(Store().HasKey("Level2"));
    ASSERT_TRUE(Click("GameOver_Screen/Try_Again"));
    EXPECT_EQ(Screen(), State::LOADING);
    EXPECT_EQ(Data().selectedMission.Get(), 1) << "the same mission again";
    ASSERT_TRUE(WaitScene("Level", 4));
    EndStage(false);
    ASSERT_TRUE(WaitScreen(State::GAME_OVER));
    ASSERT_TRUE(Click("GameOver_Screen/First_Mission"));
    EXPECT_EQ(Screen(), State::LOADING);
    EXPECT_EQ(Data().selectedMission.Get(), 0);
    ASSERT_TRUE(WaitScene("Level", 4));
    EndStage(false);
    ASSERT_TRUE(WaitScreen(State::GAME_OVER));
    ASSERT_TRUE(Click("GameOver_Screen/Missions"));
    EXPECT_EQ(Screen(), State::LEVEL_SELECTION);
    EXPECT_TRUE(Active("Level_Screen/Missions/Mission_2/Button"));
    ASSERT_TRUE(Click("Level_Screen/Back"));
    EXPECT_EQ(Screen(), State::MAIN_MENU);
    EndStage(false);
    ASSERT_TRUE(WaitScreen(State::GAME_OVER));
    ASSERT_TRUE(Click("GameOver_Screen/Back"));
    EXPECT_EQ(Screen(), State::MAIN_MENU);

    // No button leads to the gameplay screen in the menu; entered directly, its pause button answers.
    Manager().ChangeState(State::GAME_PLAY);
    ASSERT_TRUE(Click("Game_Play_Screen/Pause"));
    EXPECT_EQ(Screen(), State::GAME_PLAY);

    // The promotion panel's close button.
    Manager().ChangeState(State::MAIN_MENU);
    runtime->Scenes().Find("UGUI Root/MAin_Menu_Screen")->FindChild("Cross_Promo_Panel")->SetActive(true);
    ASSERT_TRUE(Click("MAin_Menu_Screen/Cross_Promo_Panel/Close"));
    EXPECT_FALSE(Active("MAin_Menu_Screen/Cross_Promo_Panel"));
}

}  // namespace
