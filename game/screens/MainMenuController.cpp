/*
 * Drives the main menu's buttons and, on a settings panel, applies the stored sound volume on
 * entry. Init reads the stored values to choose which on and off buttons show, and the click
 * handlers write those values back through the DataManager. Navigation goes through
 * screens::ChangeState with the states set in the scene. The DataManager may be missing, in which
 * case an error line is written and whatever does not depend on it still runs.
 */
#include "game/screens/MainMenuController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/PrefsStore.h"
#include "game/ads/AdsManager.h"
#include "game/online/CrossPromotionManager.h"
#include "game/screens/ScreenNavigation.h"
#include "game/shell/DataManager.h"
#include "packages/audio/AudioManager.h"

// Keeps exactly one button of a music or sound pair showing. The off button is handled first, so
// when music is turned off its button appears before the on button is hidden.
void MainMenuController::ShowPair(const engine::Ref<engine::GameObject>& on,
                                  const engine::Ref<engine::GameObject>& off, bool isOn) {
    engine::SetActive(off, !isOn);
    engine::SetActive(on, isOn);
}

// Three cases: without a DataManager the buttons stay as the scene has them; a settings panel
// takes only the sound volume and leaves the buttons alone; the menu itself sets both pairs and
// the notice.
void MainMenuController::Init() {
    DataManager* data = DataManager::Instance();
    if (!data) {
        engine::Log::Error("Data Manager Is Missing");
    } else if (isSettingScreen) {
        pkg::audio::AudioManager::Get().SetMasterVolume(data->GameSoundValue);
    } else {
        // Any volume other than 0 counts as on, so a stored 0.3 shows the on button just as 1
        // does.
        ShowPair(musicOnButton, musicOFFButton, data->GameMusicValue.Get() != 0);
        ShowPair(soundOnButton, soundOFFButton, data->GameSoundValue.Get() != 0);
        engine::SetActive(unsavedNotice, engine::Prefs().CannotSave());
    }
    // Asked for in all three cases, a settings panel and a missing DataManager included.
    AdsManager* ads = AdsManager::Instance();
    ads->DisplayBannerAds();
    ads->DisplayBigBannerAds();
}

void MainMenuController::OnPlayButtonClick() {
    screens::ChangeState(playButtonEvent);
}

void MainMenuController::OnSettingButtonClick() {
    screens::ChangeState(settingButtonEvent);
}

void MainMenuController::OnStoreButtonClick() {
    screens::ChangeState(StoreButtonEvent);
}

void MainMenuController::OnBonusButtonClick() {
    if (DataManager* data = DataManager::Instance()) {
        // Set before the state changes, so the flag is already in place when the bonus screen is
        // entered. Without a DataManager the screen still changes, only without the flag.
        data->isSpinMenu = true;
    } else {
        engine::Log::Error("Data Manager Is Missing");
    }
    screens::ChangeState(BonusButtonEvent);
}

// The handler is named after the button that was pressed, not after the result: pressing the "off"
// button turns music on. The earlier level is not kept, so a volume of 0.3 switched off and on
// again comes back as 1.
void MainMenuController::OnMusicOffButtonClick() {
    ShowPair(musicOnButton, musicOFFButton, true);
    if (DataManager* data = screens::DataOrError()) data->GameMusicValue = 1.0f;
}

void MainMenuController::OnMusicOnButtonClick() {
    // The pair is switched before the store is looked up, so the picture follows the press even
    // when there is no DataManager to hold the value.
    ShowPair(musicOnButton, musicOFFButton, false);
    if (DataManager* data = screens::DataOrError()) data->GameMusicValue = 0.0f;
}

// Mirrors the music handlers but writes GameSoundValue, the value that a settings panel's Init
// applies as the master volume.
void MainMenuController::OnSoundOffButtonClick() {
    ShowPair(soundOnButton, soundOFFButton, true);
    if (DataManager* data = screens::DataOrError()) data->GameSoundValue = 1.0f;
}

void MainMenuController::OnSoundOnButtonClick() {
    ShowPair(soundOnButton, soundOFFButton, false);
    if (DataManager* data = screens::DataOrError()) data->GameSoundValue = 0.0f;
}

void MainMenuController::OnMoreButtonClick() {
    engine::Log::Debug("More games: asking for an interstitial");
    AdsManager::Instance()->ShowFullScreenAds();
}

void MainMenuController::OnLeaderBoardButtonClick() {
    engine::Log::Debug("Leaderboard button pressed");
}

void MainMenuController::OnCross_Promo_Close_ButtonClick() {
    engine::SetActive(CrossPromoPanel, false);
}

void MainMenuController::On_Cross_Promo_GetPlay_ButtonClick() {
    // The panel stays open after the page has been asked for; only the close button's handler
    // hides it here.
    if (CrossPromotionManager* promo = CrossPromotionManager::Instance()) {
        promo->OpenPromotedGamePage();
    } else {
        engine::Log::Error("the cross-promotion panel's play button: no CrossPromotionManager is running");
    }
}

// Fields and handlers are registered under their exact member names, mixed casing included. Scene
// data that refers to them by name depends on that spelling, so renaming an entry means changing
// the scenes too.
void MainMenuController::Reflect(engine::TypeBuilder<MainMenuController>& t) {
    t.Field("isSettingScreen", &MainMenuController::isSettingScreen)
        .Field("soundOnButton", &MainMenuController::soundOnButton)
        .Field("soundOFFButton", &MainMenuController::soundOFFButton)
        .Field("musicOnButton", &MainMenuController::musicOnButton)
        .Field("musicOFFButton", &MainMenuController::musicOFFButton)
        .Field("unsavedNotice", &MainMenuController::unsavedNotice)
        .Field("CrossPromoPanel", &MainMenuController::CrossPromoPanel)
        .Field("playButtonEvent", &MainMenuController::playButtonEvent)
        .Field("settingButtonEvent", &MainMenuController::settingButtonEvent)
        .Field("StoreButtonEvent", &MainMenuController::StoreButtonEvent)
        .Field("BonusButtonEvent", &MainMenuController::BonusButtonEvent)
        .Method("OnPlayButtonClick", &MainMenuController::OnPlayButtonClick)
        .Method("OnSettingButtonClick", &MainMenuController::OnSettingButtonClick)
        .Method("OnStoreButtonClick", &MainMenuController::OnStoreButtonClick)
        .Method("OnBonusButtonClick", &MainMenuController::OnBonusButtonClick)
        .Method("OnMusicOffButtonClick", &MainMenuController::OnMusicOffButtonClick)
        .Method("OnMusicOnButtonClick", &MainMenuController::OnMusicOnButtonClick)
        .Method("OnSoundOffButtonClick", &MainMenuController::OnSoundOffButtonClick)
        .Method("OnSoundOnButtonClick", &MainMenuController::OnSoundOnButtonClick)
        .Method("OnMoreButtonClick", &MainMenuController::OnMoreButtonClick)
        .Method("OnLeaderBoardButtonClick", &MainMenuController::OnLeaderBoardButtonClick)
        .Method("OnFaceBookButtonClick", &MainMenuController::OnFaceBookButtonClick)
        .Method("OnCross_Promo_Close_ButtonClick", &MainMenuController::OnCross_Promo_Close_ButtonClick)
        .Method("On_Cross_Promo_GetPlay_ButtonClick",
                &MainMenuController::On_Cross_Promo_GetPlay_ButtonClick);
}
