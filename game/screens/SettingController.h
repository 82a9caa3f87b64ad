#pragma once
// Controller of the settings screen: the music and sound volume sliders (0 to 1), the help toggle and
// the way back. The sliders store and apply their volume as they move.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Slider.h"
#include "game/shell/GameManager.h"

class SettingController : public engine::Component {
  public:
    // The sound volume, 0 to 1.
    engine::Ref<engine::Slider> SoundSlider;
    // The music volume, 0 to 1.
    engine::Ref<engine::Slider> musicSlider;
    // The screen the back button leads to.
    GameManager::State mainMenuButtonEvent = GameManager::State::MAIN_MENU;

    // Sets the sliders to the stored volumes; a slider that moves runs its binding.
    void Init();
    // Leaving the screen: nothing to undo.
    void Exit() {}
    // Runs Init once before the first frame as well.
    void Start() override { Init(); }

    // Goes to mainMenuButtonEvent.
    void OnBackButtonClick();
    // Stores and applies the music volume; without a data store it changes nothing.
    void OnMusicSliderChange(float value);
    // Stores the sound volume when it can and applies it as the master volume in any case.
    void OnSoundSliderChange(float value);
    // Stores the toggle as "True" or "False" under isHelp.
    void OnHelpToggleButtonClick(bool isToggle);
    // Do nothing.
    void OnCreditButtonClick() {}
    void OnHelpButtonClick() {}

    static void Reflect(engine::TypeBuilder<SettingController>& t);
};
