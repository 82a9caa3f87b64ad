#pragma once
// Controller of the main menu: the play, settings, store and bonus buttons lead to the screens set in
// the scene; the music and sound buttons switch their setting fully on or off; the more, leaderboard and
// social buttons; the buttons of the full-screen cross-promotion panel; and a line telling the player
// when the store cannot save this run's progress. On a settings panel
// (isSettingScreen) its entry only applies the stored sound volume.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/shell/GameManager.h"

class MainMenuController : public engine::Component {
  public:
    using State = GameManager::State;

    // This instance sits on a settings panel.
    bool isSettingScreen = false;
    // The sound button shown while the sound is on, and the one shown while it is off.
    engine::Ref<engine::GameObject> soundOnButton;
    engine::Ref<engine::GameObject> soundOFFButton;
    // The same for music.
    engine::Ref<engine::GameObject> musicOnButton;
    engine::Ref<engine::GameObject> musicOFFButton;
    // Shown while the store cannot save (a read-only folder, a full disk): progress is lost at exit.
    engine::Ref<engine::GameObject> unsavedNotice;
    // The full-screen cross-promotion panel.
    engine::Ref<engine::GameObject> CrossPromoPanel;
    // The screens the play, settings, store and bonus buttons lead to.
    State playButtonEvent = State::LEVEL_SELECTION;
    State settingButtonEvent = State::SETTING;
    State StoreButtonEvent = State::STORE;
    State BonusButtonEvent = State::BONUS;

    // Entering the screen: the on/off buttons from the stored volumes and the unsaved-progress line (or,
    // on a settings panel, the stored sound volume applied), then the banner and the big banner.
    void Init();
    // Leaving the screen: nothing to undo.
    void Exit() {}

    // Each goes to the screen set for it in the scene.
    void OnPlayButtonClick();
    void OnSettingButtonClick();
    void OnStoreButtonClick();
    // Remembers that the bonus screen was opened from here, so its back button returns here.
    void OnBonusButtonClick();
    // The button shown while music is off: music fully on (1).
    void OnMusicOffButtonClick();
    // The button shown while music is on: music off (0).
    void OnMusicOnButtonClick();
    // The button shown while the sound is off: sound fully on (1).
    void OnSoundOffButtonClick();
    // The button shown while the sound is on: sound off (0).
    void OnSoundOnButtonClick();
    // Asks for an interstitial.
    void OnMoreButtonClick();
    // Only writes a debug line.
    void OnLeaderBoardButtonClick();
    // Does nothing.
    void OnFaceBookButtonClick() {}
    // Hides the cross-promotion panel.
    void OnCross_Promo_Close_ButtonClick();
    // Opens the promoted game's page (the current cross-promotion entry's URL, trimmed).
    void On_Cross_Promo_GetPlay_ButtonClick();

    static void Reflect(engine::TypeBuilder<MainMenuController>& t);

  private:
    void ShowPair(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off,
                  bool isOn);
};
