// The main menu's music and sound buttons, the settings sliders and help toggle, and the navigation of
// the main menu, settings and the screens without navigation of their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/online/CrossPromotionManager.h"
#include "game/screens/MainMenuController.h"
#include "game/screens/ScreenLink.h"
#include "game/screens/SettingController.h"
#include "game/screens/StoreController.h"
#include "game/screens/support/ScreenFixture.h"
#include "packages/audio/AudioManager.h"

namespace {

using screentest::GameObject;
using screentest::State;

// Builds the main menu, settings and store panels side by side and wires them as a scene would.
// The controllers share no references to one another: volumes pass between the screens through the
// data store and take effect in the audio manager, while the game manager's state changes trigger
// the refresh on entry. Tests therefore set stored values first and enter a screen afterwards.
class MainMenuTest : public screentest::ScreenFixture {
  protected:
    MainMenuTest() {
        BuildMenu();
        GameObject& menuPanel = Panel("MAin_Menu_Screen");
        menu = &menuPanel.AddComponent<MainMenuController>();
        menu->musicOnButton = &Child(menuPanel, "Music_On");
        menu->musicOFFButton = &Child(menuPanel, "Music_Off");
        menu->soundOnButton = &Child(menuPanel, "Sound_On");
        menu->soundOFFButton = &Child(menuPanel, "Sound_Off");
        menu->CrossPromoPanel = &Child(menuPanel, "Cross_Promo_Panel");

        GameObject& settingsPanel = Panel("Setting_Screen");
        settings = &settingsPanel.AddComponent<SettingController>();
        musicSlider = &Child(settingsPanel, "Music_Slider").AddComponent<engine::Slider>();
        soundSlider = &Child(settingsPanel, "Sound_Slider").AddComponent<engine::Slider>();
        helpToggle = &Child(settingsPanel, "Help_Toggle").AddComponent<engine::Toggle>();
        // The controller needs the sliders themselves because it writes the stored volumes into
        // them on entry. The help toggle is connected through its event alone.
        settings->musicSlider = musicSlider;
        settings->SoundSlider = soundSlider;
        // Bound by method name, so renaming a handler means changing the string here too. With
        // these bindings SetValue and SetIsOn reach the controller as a player's input would.
        Bind(musicSlider->onValueChanged, *settings, "OnMusicSliderChange");
        Bind(soundSlider->onValueChanged, *settings, "OnSoundSliderChange");
        Bind(helpToggle->onValueChanged, *settings, "OnHelpToggleButtonClick");

        GameObject& storePanel = Panel("Store_Screen");
        // No pointer is kept to this controller: the way back from the store goes through the
        // ScreenLink on its Back button.
        storePanel.AddComponent<StoreController>();
        storeBack = &Child(storePanel, "Back").AddComponent<ScreenLink>();
        Rebuild();
        audio = &pkg::audio::AudioManager::Get();
    }

    // Reads the object's own flag and not its parents', so the answer holds even while the panel
    // around it is hidden.
    bool Shown(const engine::Ref<GameObject>& o) const { return o->activeSelf(); }

    MainMenuController* menu = nullptr;
    SettingController* settings = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundSlider = nullptr;
    engine::Toggle* helpToggle = nullptr;
    ScreenLink* storeBack = nullptr;
    pkg::audio::AudioManager* audio = nullptr;
};

// The on/off pair of music and of sound: each press stores the full value, 1 or 0, never a value the
// player had set with a slider before.
TEST_F(MainMenuTest, OnOffButtonsStoreOneOrZeroNotThePreviousVolume) {
    // Holds references, not copies, so the checks read the live store and buttons after every
    // press.
    struct Case {
        const char* what;
        PrefsValue<float>& value;
        engine::Ref<GameObject>& on;
        engine::Ref<GameObject>& off;
        std::function<void()> pressOn;   // the button shown while on
        std::function<void()> pressOff;  // the button shown while off
    };
    // The handlers are named after the button pressed, not the result: the "On" button is visible
    // while the sound is on, and pressing it stores 0.
    const Case cases[] = {
        {"music", data->GameMusicValue, menu->musicOnButton, menu->musicOFFButton,
         [this] { menu->OnMusicOnButtonClick(); }, [this] { menu->OnMusicOffButtonClick(); }},
        {"sound", data->GameSoundValue, menu->soundOnButton, menu->soundOFFButton,
         [this] { menu->OnSoundOnButtonClick(); }, [this] { menu->OnSoundOffButtonClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Any stored volume above 0 should count as on. A value between 0 and 1 also shows that
        // the later 1 is not a restored one.
        c.value = 0.3f;
        manager->ChangeState(State::MAIN_MENU);
        EXPECT_TRUE(Shown(c.on)) << "0.3 is on";
        EXPECT_FALSE(Shown(c.off));

        c.pressOn();
        EXPECT_EQ(c.value.Get(), 0.0f);
        EXPECT_TRUE(Shown(c.off));
        EXPECT_FALSE(Shown(c.on));

        // Entering the state that is already active runs the entry again, so the buttons are set
        // afresh from the store.
        manager->ChangeState(State::MAIN_MENU);
        EXPECT_TRUE(Shown(c.off)) << "entering again shows what the store holds";

        c.pressOff();
        EXPECT_EQ(c.value.Get(), 1.0f) << "full volume, not the earlier 0.3";
        EXPECT_TRUE(Shown(c.on));
        EXPECT_FALSE(Shown(c.off));
    }
}

TEST_F(MainMenuTest, MusicSliderAtZeroMakesTheMainMenuShowMusicOff) {
    manager->ChangeState(State::SETTING);
    // SetValue fires the bound event, so this one call both stores the volume and applies it.
    musicSlider->SetValue(0);
    EXPECT_EQ(data->GameMusicValue.Get(), 0.0f);
    EXPECT_EQ(audio->playlistVolume, 0.0f) << "the slider applies the music volume at once";

    // The main menu knows nothing of the slider; it learns of the change from the stored 0 when it
    // is entered.
    manager->ChangeState(State::MAIN_MENU);
    EXPECT_TRUE(Shown(menu->musicOFFButton));
    EXPECT_FALSE(Shown(menu->musicOnButton));
    EXPECT_TRUE(Shown(menu->soundOnButton)) << "sound kept its default 0.5";
}

TEST_F(MainMenuTest, SettingsShowTheStoredVolumesAndTheSlidersStoreAnyValueBetween) {
    // Two different values, so sliders wired to each other's volume would fail. They are stored
    // before the entry because that is when the sliders are filled.
    data->GameMusicValue = 0.25f;
    data->GameSoundValue = 0.75f;
    manager->ChangeState(State::SETTING);
    EXPECT_FLOAT_EQ(musicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(soundSlider->value(), 0.75f);

    // Sound drives the master volume and music the playlist volume; the different values keep the
    // two paths apart.
    soundSlider->SetValue(0.65f);
    musicSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(data->GameSoundValue.Get(), 0.65f);
    EXPECT_FLOAT_EQ(audio->masterVolume, 0.65f);
    EXPECT_FLOAT_EQ(data->GameMusicValue.Get(), 0.4f);
    EXPECT_FLOAT_EQ(audio->playlistVolume, 0.4f);
}

TEST_F(MainMenuTest, HelpToggleStoresTrueOrFalse) {
    manager->ChangeState(State::SETTING);
    // Puts the toggle in a known position without storing anything, so that SetIsOn(true) is a
    // real change whatever the entry left behind.
    helpToggle->SetIsOnWithoutNotify(false);
    helpToggle->SetIsOn(true);
    // The setting is stored as text with a capital letter, not as a number, so readers of this key
    // must compare with exactly "True" or "False".
    EXPECT_EQ(Store().GetString("isHelp"), "True");
    helpToggle->SetIsOn(false);
    EXPECT_EQ(Store().GetString("isHelp"), "False");
}

// Without a data store the settings store nothing: the sound slider still sets the master volume,
// the music slider changes nothing at all, and each says "Data Manager Is Missing".
TEST_F(MainMenuTest, WithoutTheDataStoreOnlyTheSoundSliderStillChangesTheVolume) {
    manager->ChangeState(State::SETTING);
    // A known start of 1 for both volumes: afterwards 0.2 shows a change and 1 shows that nothing
    // happened.
    audio->SetPlaylistVolume(1);
    audio->SetMasterVolume(1);
    engine::Destroy(&data->gameObject());
    // The destruction is completed by the frame, so the instance is checked after it. From here on
    // `data` must not be used.
    Frames(1);
    ASSERT_EQ(DataManager::Instance(), nullptr);
    // The count at the end must cover just the three calls below.
    ClearRecords();

    // Called directly rather than through the widgets, so each handler runs exactly once.
    settings->OnSoundSliderChange(0.2f);
    settings->OnMusicSliderChange(0.3f);
    settings->OnHelpToggleButtonClick(true);

    EXPECT_FLOAT_EQ(audio->masterVolume, 0.2f);
    EXPECT_FLOAT_EQ(audio->playlistVolume, 1.0f);
    EXPECT_FLOAT_EQ(Store().GetFloat("GameSoundValue", 0.5f), 0.5f);
    // The key is spelled this way in the store itself; correcting it here would read a different
    // entry.
    EXPECT_FLOAT_EQ(Store().GetFloat("GameMusicVaue", 0.5f), 0.5f);
    EXPECT_FALSE(Store().HasKey("isHelp"));
    EXPECT_EQ(CountLogged("error", "Data Manager Is Missing"), 3);
}

TEST_F(MainMenuTest, EnteringTheMainMenuAsksForTheBannerBeforeTheBigBannerTwice) {
    ClearRecords();
    manager->ChangeState(State::MAIN_MENU);
    // Compares the whole list, so an additional call or a swapped pair fails as well.
    EXPECT_EQ(AdsCalls(), (std::vector<std::string>{"DisplayBannerAds", "DisplayBigBannerAds",
                                                    "DisplayBannerAds", "DisplayBigBannerAds"}))
        << "the controller's Init asks once, the main-menu state once more";
}

TEST_F(MainMenuTest, ButtonsLeadToTheScreensSetInTheScene) {
    // The targets are fields that a scene fills in, so the test sets them itself and then checks
    // that the buttons follow them.
    menu->playButtonEvent = State::LEVEL_SELECTION;
    menu->settingButtonEvent = State::SETTING;
    menu->StoreButtonEvent = State::STORE;
    menu->BonusButtonEvent = State::BONUS;
    const std::pair<std::function<void()>, State> presses[] = {
        {[this] { menu->OnPlayButtonClick(); }, State::LEVEL_SELECTION},
        {[this] { menu->OnSettingButtonClick(); }, State::SETTING},
        {[this] { menu->OnStoreButtonClick(); }, State::STORE},
        {[this] { menu->OnBonusButtonClick(); }, State::BONUS},
    };
    for (const auto& [press, to] : presses) {
        manager->ChangeState(State::MAIN_MENU);
        // Cleared before each press, so the flag seen afterwards is the work of that one button.
        data->isSpinMenu = false;
        press();
        EXPECT_EQ(manager->activeState, to) << engine::EnumName(to);
        EXPECT_EQ(data->isSpinMenu, to == State::BONUS)
            << "only the bonus button marks the bonus screen's origin";
    }

    // The settings and store screens lead back through their own targets.
    settings->mainMenuButtonEvent = State::MAIN_MENU;
    manager->ChangeState(State::SETTING);
    settings->OnBackButtonClick();
    EXPECT_EQ(manager->activeState, State::MAIN_MENU);
    // The store has no back handler of its own here; the generic link carries the target state
    // instead.
    storeBack->targetState = State::MAIN_MENU;
    manager->ChangeState(State::STORE);
    storeBack->OnClick();
    EXPECT_EQ(manager->activeState, State::MAIN_MENU);
}

TEST_F(MainMenuTest, MoreAsksForAnInterstitialAndTheCrossPromotionOpensItsPageOrCloses) {
    // No content server in this runtime: the manager starts with an empty entry and fetches nothing.
    auto& promo = scene->CreateObject("CrossPromotion").AddComponent<CrossPromotionManager>();
    // The entry is created when the manager starts, so a frame must pass before it can be filled
    // in.
    Frames(1);
    ASSERT_TRUE(promo.crossPromotionInfo.has_value());
    // Spaces in front and a space with a line break behind, so trimming at one end alone would not
    // pass.
    promo.crossPromotionInfo->URL = "  https://store.example.com/apps/prison-run \n";
    manager->ChangeState(State::MAIN_MENU);
    menu->CrossPromoPanel->SetActive(true);
    // Entering the main menu has already asked for banners; without this the exact list below
    // would contain them too.
    ClearRecords();
    menu->OnMoreButtonClick();
    EXPECT_EQ(AdsCalls(), (std::vector<std::string>{"ShowFullScreenAds"}));
    menu->On_Cross_Promo_GetPlay_ButtonClick();
    EXPECT_EQ(Values("url", "url"), (std::vector<std::string>{"https://store.example.com/apps/prison-run"}))
        << "the entry's page, trimmed";
    menu->OnCross_Promo_Close_ButtonClick();
    EXPECT_FALSE(Shown(menu->CrossPromoPanel));
    menu->OnLeaderBoardButtonClick();
    menu->OnFaceBookButtonClick();
    EXPECT_EQ(manager->activeState, State::MAIN_MENU) << "leaderboard and social buttons go nowhere";
}

// On a settings panel the controller only applies the stored sound volume; the buttons stay as they are.
TEST_F(MainMenuTest, OnASettingsPanelEntryOnlyAppliesTheSoundVolume) {
    data->GameSoundValue = 0.35f;
    // On an ordinary entry a stored 0 would show the off button. The pair is set to the opposite
    // below, so a refresh could not go unnoticed.
    data->GameMusicValue = 0.0f;
    menu->isSettingScreen = true;
    menu->musicOnButton->SetActive(true);
    menu->musicOFFButton->SetActive(false);
    manager->ChangeState(State::MAIN_MENU);
    EXPECT_FLOAT_EQ(audio->masterVolume, 0.35f);
    EXPECT_TRUE(Shown(menu->musicOnButton)) << "untouched although music is stored as 0";
}

}  // namespace
