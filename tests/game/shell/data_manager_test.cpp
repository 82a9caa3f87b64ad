/*
 * Checks how the game's saved values and run flags behave: their defaults, the storage key behind
 * each member, their survival across a restart, the delayed game-over loads and the handling of a
 * second manager. The tests write through DataManager members and read back through the same
 * members or straight from engine::Prefs(), which shows whether a value reached the store. A
 * restart replaces the whole runtime, so a DataManager reference is valid only until the next
 * Restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/store/PrefsStore.h"
#include "game/shell/DataManager.h"
#include "game/support/GameFixture.h"

namespace {

class DataManagerTest : public gametest::GameFixture {
  protected:
    // A test that never called DataDir leaves the path empty, and then there is no folder to
    // remove.
    ~DataManagerTest() override {
        Restart();  // close the store before its folder goes
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
    }

    DataManager& MakeDataManager() {
        return NewScene("Menu").CreateObject("Data").AddComponent<DataManager>();
    }

    // The path is made up on the first call and kept, so both Restart calls of a test open the
    // same store. The random suffix keeps test runs on one machine from sharing a folder. Nothing
    // is created on disk here.
    std::filesystem::path DataDir() {
        if (dataDir_.empty()) {
            dataDir_ = std::filesystem::temp_directory_path() /
                       ("cellblock-data-manager-" + std::to_string(std::random_device{}()));
        }
        return dataDir_;
    }

  private:
    std::filesystem::path dataDir_;
};

// Nothing is written before these reads, so they show the defaults. Not all of them are zero:
// coins, spin chances and the current character start at 1, both volumes at 0.5.
TEST_F(DataManagerTest, FirstRunReadsTheDefaults) {
    DataManager& dm = MakeDataManager();
    EXPECT_EQ(dm.TotalCoin, 1);
    EXPECT_EQ(dm.SpinWheelChance, 1);
    EXPECT_EQ(dm.selectedMission, 0);
    EXPECT_EQ(dm.SelectedItem, 0);
    EXPECT_EQ(dm.CurrentSelectCharacter, 1);
    EXPECT_EQ(dm.IsCharacterSkinPurchased2, 0);
    EXPECT_FLOAT_EQ(dm.GameMusicValue, 0.5f);
    EXPECT_FLOAT_EQ(dm.GameSoundValue, 0.5f);
    EXPECT_EQ(dm.isHelp.Get(), "");
    EXPECT_EQ(dm.HighScore.Get(), "");
    EXPECT_EQ(dm.IsSoundOn, 0);
    EXPECT_EQ(dm.IsMusicOn, 0);
    EXPECT_EQ(dm.SelectedLevel.Get(), "");
    EXPECT_EQ(dm.PlayingMission, 0);
    EXPECT_FALSE(dm.GetLevel("Level0")) << "mission 0 is playable but has no unlock key";
    EXPECT_FALSE(dm.GetCharacter("Character4"));
    EXPECT_FALSE(dm.isSpinMenu || dm.isGameOverState || dm.isMissionComplete);
    EXPECT_EQ(dm.TotalHunt, 0);
}

// Stored data relies on these exact keys, misspelt "GameMusicVaue" included.
TEST_F(DataManagerTest, EachMemberWritesItsOwnKey) {
    // Each row pairs a literal key with a write through one member. The key is spelled out here
    // instead of taken from DataManager, so renaming a key there fails the test.
    DataManager& dm = MakeDataManager();
    struct Row {
        const char* key;
        std::function<void(DataManager&)> write;
    };
    const Row rows[] = {
        {"TotalCoin", [](DataManager& d) { d.TotalCoin = 9; }},
        {"SpinWheelChance", [](DataManager& d) { d.SpinWheelChance = 9; }},
        {"selectedMission", [](DataManager& d) { d.selectedMission = 9; }},
        {"SelectedItem", [](DataManager& d) { d.SelectedItem = 9; }},
        {"CurrentSelectCharacter", [](DataManager& d) { d.CurrentSelectCharacter = 9; }},
        {"IsCharacterSkinPurchased2", [](DataManager& d) { d.IsCharacterSkinPurchased2 = 9; }},
        {"GameMusicVaue", [](DataManager& d) { d.GameMusicValue = 9; }},
        {"GameSoundValue", [](DataManager& d) { d.GameSoundValue = 9; }},
        {"isHelp", [](DataManager& d) { d.isHelp = "9"; }},
        {"HighScore", [](DataManager& d) { d.HighScore = "9"; }},
        {"SoundOn", [](DataManager& d) { d.IsSoundOn = 9; }},
        {"MusicOn", [](DataManager& d) { d.IsMusicOn = 9; }},
        {"SelectedLevel", [](DataManager& d) { d.SelectedLevel = "9"; }},
        {"PlayingMission", [](DataManager& d) { d.PlayingMission = 9; }},
    };
    for (const Row& row : rows) {
        // With the store emptied before each write, a value found under the key can only come from
        // this row, not from an earlier one.
        engine::Prefs().DeleteAll();
        row.write(dm);
        auto stored = engine::Prefs().Find(row.key);
        ASSERT_TRUE(stored.has_value()) << row.key;
        // The store keeps values of several types, so they are compared as text. Numbers are cut
        // to int first: a float 9 would otherwise read "9.000000" and not match "9".
        const std::string text = std::visit(
            [](const auto& v) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    return v;
                } else {
                    return std::to_string(static_cast<int>(v));
                }
            },
            *stored);
        EXPECT_EQ(text, "9") << row.key;
    }
    EXPECT_EQ(DataManager::CharacterKey(4), "Character4");
    EXPECT_EQ(DataManager::LevelKey(3), "Level3");
}

TEST_F(DataManagerTest, ValuesSurviveARestartOfTheGame) {
    // The first Restart moves the test onto a store in a folder; the second one opens that folder
    // again with a new runtime.
    Restart(DataDir());
    {
        DataManager& dm = MakeDataManager();
        dm.TotalCoin = 42;
        dm.GameMusicValue = 0.3f;
        dm.isHelp = "True";
        dm.SetCharacter("Character4");
        dm.SetLevel("Level2");
        // Written past SetLevel, which gives the store a value other than 0 and 1 for the unlock
        // check below.
        engine::Prefs().SetInt("Level3", 2);
    }
    Restart(DataDir());
    // A new manager in the new runtime; the earlier reference ended with its block, before its
    // runtime was destroyed.
    DataManager& dm = MakeDataManager();
    EXPECT_EQ(dm.TotalCoin, 42);
    EXPECT_FLOAT_EQ(dm.GameMusicValue, 0.3f);
    EXPECT_EQ(dm.isHelp.Get(), "True");
    EXPECT_TRUE(dm.GetCharacter("Character4"));
    EXPECT_EQ(engine::Prefs().GetInt("Character4"), 1) << "SetCharacter stores 1";
    EXPECT_TRUE(dm.GetLevel("Level2"));
    EXPECT_TRUE(dm.GetLevel("Level3")) << "any value but 0 counts as unlocked";
    EXPECT_FALSE(dm.GetLevel("Level4"));
}

TEST_F(DataManagerTest, GameOverTasksStartFromTheEighthCallEachLoadingTheSceneThreeSecondsLater) {
    DataManager& dm = MakeDataManager();
    for (int i = 0; i < 7; ++i) dm.CheckForGameOver();
    // Four seconds is longer than the three-second delay, so a load started by one of the seven
    // calls would have shown up by now.
    Seconds(4);
    EXPECT_TRUE(Values("scene", "name").empty()) << "seven calls start nothing";

    // If the eighth call falls at time T, the ninth falls at about T+1, and the loads are due at
    // T+3 and T+4. The last four-second wait runs to about T+5 and so covers both. Two separate
    // times prove that the ninth call starts its own task and neither replaces nor delays the
    // first.
    const double eighth = rt().Time().time;
    dm.CheckForGameOver();
    Seconds(1);
    const double ninth = rt().Time().time;
    dm.CheckForGameOver();
    EXPECT_EQ(dm.TotalHunt, 9);
    Seconds(4);

    std::vector<double> times;
    for (const auto& r : Records("scene")) {
        if (r["name"] == "GameOver" && r["mode"] == "single") times.push_back(r["time"].get<double>());
    }
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], eighth + 3, 1.0 / 60);
    EXPECT_NEAR(times[1], ninth + 3, 1.0 / 60);
    EXPECT_EQ(DataManager::Instance(), &dm) << "the manager survives the loads";
}

// The flags are set before the second manager appears, so the last check shows that its arrival
// does not reset them. The duplicate sits on the only root object of its scene, which is why an
// empty root list means it is gone.
TEST_F(DataManagerTest, ALaterDataManagerDestroysItselfAndTheRunFlagsRemain) {
    DataManager& dm = MakeDataManager();
    dm.isGameOverState = true;
    dm.isSpinMenu = true;
    engine::Scene& later = NewScene("Later");
    later.CreateObject("Data").AddComponent<DataManager>();
    Frames(1);
    EXPECT_EQ(later.rootObjects().size(), 0u);
    EXPECT_EQ(DataManager::Instance(), &dm);
    EXPECT_TRUE(dm.isGameOverState && dm.isSpinMenu);
}

}  // namespace
