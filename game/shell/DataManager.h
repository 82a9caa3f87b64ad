#pragma once
// The one place the game reads and writes the player's progress and settings: a long-lived component
// with one member per persisted key, plus the run flags that carry news from a level back to the menu.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Task.h"
#include "game/shell/PrefsValue.h"

class DataManager : public engine::Component {
  public:
    // The registered manager, or nullptr when none is live.
    static DataManager* Instance() { return instance_.Get(); }

    // Run flags; none of them is persisted.
    // The bonus screen was opened from the main menu (its back button returns there).
    bool isSpinMenu = false;
    // A stage has ended; the next menu scene start enters the game-over screen and clears it.
    bool isGameOverState = false;
    // The ended stage was cleared.
    bool isMissionComplete = false;
    // Calls of CheckForGameOver so far.
    int TotalHunt = 0;

    // Persisted values, each reading and writing one key. "GameMusicVaue" keeps the spelling that
    // stored data already uses.
    PrefsValue<int> TotalCoin{"TotalCoin", 1};
    PrefsValue<int> SpinWheelChance{"SpinWheelChance", 1};
    PrefsValue<int> selectedMission{"selectedMission", 0};
    PrefsValue<int> SelectedItem{"SelectedItem", 0};
    PrefsValue<int> CurrentSelectCharacter{"CurrentSelectCharacter", 1};
    PrefsValue<int> IsCharacterSkinPurchased2{"IsCharacterSkinPurchased2", 0};
    PrefsValue<float> GameMusicValue{"GameMusicVaue", 0.5f};
    PrefsValue<float> GameSoundValue{"GameSoundValue", 0.5f};
    PrefsValue<std::string> isHelp{"isHelp", ""};
    PrefsValue<std::string> HighScore{"HighScore", ""};
    PrefsValue<int> IsSoundOn{"SoundOn", 0};
    PrefsValue<int> IsMusicOn{"MusicOn", 0};
    PrefsValue<std::string> SelectedLevel{"SelectedLevel", ""};
    PrefsValue<int> PlayingMission{"PlayingMission", 0};
    // The level's control hints were shown once (1).
    PrefsValue<int> ControlHintsShown{"ControlHintsShown", 0};

    // The numbered keys: "Character4" for item 4, "Level3" for mission 3.
    static std::string CharacterKey(int item) { return "Character" + std::to_string(item); }
    static std::string LevelKey(int mission) { return "Level" + std::to_string(mission); }

    // Whether the item under `key` is unlocked (a stored int other than 0).
    bool GetCharacter(const std::string& key) const;
    // Unlocks the item under `key` (stores 1).
    void SetCharacter(const std::string& key);
    // Whether the mission under `key` is unlocked (a stored int other than 0).
    bool GetLevel(const std::string& key) const;
    // Unlocks the mission under `key` (stores 1).
    void SetLevel(const std::string& key);

    // Does nothing; a scene may bind it.
    void GameStart() {}
    // Counts one call in TotalHunt; from the eighth call on each call starts its own GameOver task.
    void CheckForGameOver();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<DataManager>& t);

  private:
    // 3 seconds, then the scene "GameOver" in single mode.
    engine::Task GameOver();

    static inline engine::Ref<DataManager> instance_;
};
