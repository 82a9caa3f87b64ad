/*
 * Start runs the menu scene's opening sequence through GameManager, DataManager and the audio
 * manager; Reflect exposes the two screen fields and checks them on loading.
 */
#include "game/shell/StateChanger.h"

#include <utility>

#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/DataManager.h"
#include "packages/audio/AudioManager.h"

void StateChanger::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("Game Manager Is Missing");
        return;
    }
    DataManager* data = DataManager::Instance();
    if (!data) engine::Log::Error("Data Manager Is Missing");

    // Must precede ChangeState, because a state's Init looks its panel up in UIPanels.
    manager->GetAllUiPanels();
    // Without a DataManager the condition is false and gameStartState is entered.
    manager->ChangeState(data && data->isGameOverState ? GameOverState : gameStartState);
    // Cleared once used, so the next menu start does not enter the game-over screen again.
    if (data) data->isGameOverState = false;

    auto& audio = pkg::audio::AudioManager::Get();
    if (data) {
        audio.SetPlaylistVolume(data->GameMusicValue);
        audio.SetMasterVolume(data->GameSoundValue);
    }
    // Started after the volumes are applied; without a DataManager it plays at the volumes already
    // set.
    audio.StartPlaylist("MainMenu");
}

void StateChanger::Reflect(engine::TypeBuilder<StateChanger>& t) {
    t.Field("gameStartState", &StateChanger::gameStartState)
        .Field("GameOverState", &StateChanger::GameOverState)
        .Check([](const StateChanger& changer, engine::LoadContext& ctx) {
            const std::pair<const char*, GameManager::State> states[] = {
                {"gameStartState", changer.gameStartState}, {"GameOverState", changer.GameOverState}};
            for (const auto& [field, state] : states) {
                // INITIAL is the default of both fields, so a field left unset is reported, each
                // under its own name.
                if (state != GameManager::State::INITIAL) continue;
                ctx.SetField(field);
                ctx.Error("expected the screen to enter (MAIN_MENU to LEVEL_SELECTION), found INITIAL");
            }
        });
}
