/*
 * Links the settings widgets to the stored settings and the audio manager. Init moves the stored
 * volumes into the sliders, and the slider handlers carry each new value the other way, into the
 * DataManager and on to the audio. The help toggle is only stored, and the back button hands over
 * to the screen state machine.
 */
#include "game/screens/SettingController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/screens/ScreenNavigation.h"
#include "game/shell/DataManager.h"
#include "packages/audio/AudioManager.h"

void SettingController::Init() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    // Setting a slider that moves runs its binding, as a drag would: the stored volume is applied.
    if (engine::Slider* music = musicSlider.Get()) music->SetValue(data->GameMusicValue);
    if (engine::Slider* sound = SoundSlider.Get()) sound->SetValue(data->GameSoundValue);
}

void SettingController::OnBackButtonClick() {
    screens::ChangeState(mainMenuButtonEvent);
}

void SettingController::OnMusicSliderChange(float value) {
    DataManager* data = screens::DataOrError();
    // Returning here skips the audio call as well, unlike in OnSoundSliderChange, where only the
    // storing depends on the data store.
    if (!data) return;
    engine::Log::Debug("music volume {}", value);
    data->GameMusicValue = value;
    pkg::audio::AudioManager::Get().SetPlaylistVolume(value);
}

void SettingController::OnSoundSliderChange(float value) {
    if (DataManager* data = screens::DataOrError()) {
        engine::Log::Debug("sound volume {}", value);
        data->GameSoundValue = value;
    }
    // Kept outside the block above so that the slider still has an audible effect when nothing can
    // be stored.
    pkg::audio::AudioManager::Get().SetMasterVolume(value);
}

void SettingController::OnHelpToggleButtonClick(bool isToggle) {
    DataManager* data = screens::DataOrError();
    // The setting is kept as text, so code that reads it has to compare with these exact
    // spellings.
    if (data) data->isHelp = std::string(isToggle ? "True" : "False");
    // Reads the value back from the store, so the log shows what was really kept.
    engine::Log::Debug("help {}", data ? data->isHelp.Get() : std::string("(not stored)"));
}

void SettingController::Reflect(engine::TypeBuilder<SettingController>& t) {
    t.Field("SoundSlider", &SettingController::SoundSlider)
        .Field("musicSlider", &SettingController::musicSlider)
        .Field("mainMenuButtonEvent", &SettingController::mainMenuButtonEvent)
        .Method("OnBackButtonClick", &SettingController::OnBackButtonClick)
        .Method("OnMusicSliderChange", &SettingController::OnMusicSliderChange)
        .Method("OnSoundSliderChange", &SettingController::OnSoundSliderChange)
        .Method("OnHelpToggleButtonClick", &SettingController::OnHelpToggleButtonClick)
        .Method("OnCreditButtonClick", &SettingController::OnCreditButtonClick)
        .Method("OnHelpButtonClick", &SettingController::OnHelpButtonClick);
}
