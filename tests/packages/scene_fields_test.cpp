// Level designers set the packages' components from scene files: a snippet using every package
// component loads without a single error and wires its references and lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "packages/audio/AudioManager.h"
#include "packages/character/Inventory.h"
#include "packages/character/ItemPickup.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Respawner.h"
#include "packages/enemy_ai/EnemyAI.h"
#include "packages/enemy_ai/EnemyHealth.h"
#include "packages/support/PackageFixture.h"

namespace {

// Adds nothing to the shared fixture; it gives the suite its own name.
class SceneFieldsTest : public pkgtest::PackageFixture {};

TEST_F(SceneFieldsTest, EveryPackageComponentLoadsFromASceneFile) {
    // The clips have to exist before the scene is built, because the scene names them. Their
    // different lengths identify them at the end of the test.
    WriteWav("sounds/theme.wav", 2);
    WriteWav("sounds/mag.wav", 0.25);
    // References are paths from the scene's root, such as Spawns/Level2. The spawn list holds
    // levels 0 and 2 but not 1, so a selectedLevel of 2 must be matched against each entry's
    // level: as an index into two entries it would be out of range.
    const auto doc = nlohmann::json::parse(R"({"scene": "Level", "objects": [
      {"name": "Spawns", "children": [{"name": "Level0"}, {"name": "Level2", "transform": {"position": [4, 0, 2]}}]},
      {"name": "Respawner", "components": [{"type": "Respawner", "selectedLevel": 2,
          "spawnLocations": [{"level": 0, "location": {"ref": "Spawns/Level0"}},
                             {"level": 2, "location": {"ref": "Spawns/Level2"}}]}]},
      {"name": "Player", "tag": "Player", "components": [
          {"type": "Rigidbody", "mass": 70}, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
          {"type": "PlayerCharacter", "walkSpeed": 3, "runSpeed": 6, "readEngineInput": true},
          {"type": "Health", "maxHealth": 150, "respawnOnDeath": true, "respawnDelay": 2},
          {"type": "Inventory", "startItems": [{"item": "Pistol", "amount": 1, "equip": true}]},
          {"type": "InteractAbility", "reach": 3, "halfAngle": 50},
          {"type": "Weapon", "muzzleHeight": 1.3}]},
      {"name": "Gun", "components": [{"type": "BoxCollider", "isTrigger": true},
          {"type": "ItemPickup", "pickUpOnEnter": false, "items": [{"item": "Shotgun", "equip": true}]}]},
      {"name": "Route", "children": [{"name": "A"}, {"name": "B"}]},
      {"name": "Guard", "components": [{"type": "EnemyHealth", "maxHealth": 60},
          {"type": "EnemyAI", "PatRolWayPoint": {"ref": "Route"}, "sightRange": 12, "fieldOfView": 90}]},
      {"name": "Audio", "components": [{"type": "AudioManager", "playlistVolume": 0.5,
          "playlists": [{"name": "GamePlay", "clips": [{"clip": "sounds/theme.wav"}]}],
          "soundGroups": [{"name": "PickUps", "variations": [{"name": "MagPickUp", "clip": {"clip": "sounds/mag.wav"}}]}]}]}
    ]})");
    // Built beside the fixture's own empty scene, so lookups go through this scene and not through
    // scene().
    engine::Scene& level = rt().Scenes().CreateScene("Loaded");
    rt().Content().BuildScene(level, doc, "scenes/Level.json");
    // Reports each content error as a separate failure without stopping, so one run lists them
    // all.
    for (const auto& e : rt().Content().Errors()) ADD_FAILURE() << e.ToString();

    auto* respawner = level.FindPath("Respawner")->GetComponent<pkg::character::Respawner>();
    ASSERT_EQ(respawner->spawnLocations.size(), 2u);
    EXPECT_EQ(respawner->spawnLocations[1].location.Get(), level.FindPath("Spawns/Level2"));
    // Returns the player it placed. Level 2 is selected, so the player must stand at the second
    // spawn point, (4, 0, 2).
    engine::GameObject* player = respawner->SpawnPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().position(), (engine::Vector3{4, 0, 2}));
    // The start item was added and equipped without a frame having run.
    EXPECT_EQ(player->GetComponent<pkg::character::Inventory>()->equippedWeapon(), 0);
    EXPECT_FALSE(level.FindPath("Gun")->GetComponent<pkg::character::ItemPickup>()->pickUpOnEnter);

    // The enemy's route is filled in by its first frame, so it is read only after one.
    Frames(1);
    auto* ai = level.FindPath("Guard")->GetComponent<pkg::enemy_ai::EnemyAI>();
    ASSERT_EQ(ai->route().size(), 2u);
    EXPECT_EQ(ai->route()[0].Get(), level.FindPath("Route/A"));
    // The scene sets only maxHealth, so the current health has to be taken from it.
    EXPECT_FLOAT_EQ(ai->GetComponent<pkg::enemy_ai::EnemyHealth>()->health, 60);
    auto& audio = pkg::audio::AudioManager::Get();
    ASSERT_EQ(audio.soundGroups.size(), 1u);
    // A quarter second at 8000 samples a second is 2000 samples; the tolerance of a millisecond is
    // 8 samples.
    EXPECT_NEAR(audio.soundGroups[0].variations[0].clip->length(), 0.25, 1e-3);
    audio.StartPlaylist("GamePlay");
    ASSERT_NE(audio.CurrentClip(), nullptr);
    // Two seconds identifies theme.wav, so the playlist was found by name and its clip was loaded.
    EXPECT_NEAR(audio.CurrentClip()->length(), 2.0, 1e-3);
}

}  // namespace
