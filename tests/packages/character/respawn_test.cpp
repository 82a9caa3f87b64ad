// Health and the respawner: damage and death once, the player placed at its level's spawn location,
// and brought back there after dying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/character/Health.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Respawner.h"
#include "packages/support/PackageFixture.h"

namespace {

using pkg::character::Health;
using pkg::character::Respawner;

class RespawnTest : public pkgtest::PackageFixture {
  protected:
    // Levels 0 and 2 get points at x = 10 * (level + 1), so 10 and 30, both at z = 5. The
    // differing x tells which one was used, and the missing levels leave room to test the
    // fallback.
    Respawner& MakeRespawner() {
        Respawner& respawner = scene().CreateObject("Respawner").AddComponent<Respawner>();
        for (int level : {0, 2}) {
            engine::GameObject& point = scene().CreateObject("Spawn" + std::to_string(level));
            point.transform().localPosition = {10.0f * static_cast<float>(level + 1), 0, 5};
            respawner.spawnLocations.push_back({level, &point});
        }
        return respawner;
    }
};

TEST_F(RespawnTest, DamageCountsDownAndDeathHappensOnce) {
    auto& player = Player({0, 0, 0});
    Health& health = *player.health();
    int deaths = 0;
    health.AddDeathListener([&](Health&) { ++deaths; });

    // 100 - 30 = 70, where the negative damage must not add 50, then + 10 = 80. The next hit of 80
    // lands exactly on 0, and the 10 after it must neither push the health below 0 nor call the
    // listener again.
    health.Damage(30, {});
    health.Damage(-50, {});  // not a heal
    EXPECT_FLOAT_EQ(health.currentHealth, 70);
    health.Heal(10);
    EXPECT_FLOAT_EQ(health.currentHealth, 80);
    health.Damage(80, {});
    health.Damage(10, {});
    EXPECT_TRUE(health.IsDead());
    EXPECT_FLOAT_EQ(health.currentHealth, 0);
    EXPECT_EQ(deaths, 1);
}

TEST_F(RespawnTest, SpawnsAtTheSelectedLevelsLocationAndRespawnsThereAfterDeath) {
    auto& player = Player({0, 0, 0});
    Respawner& respawner = MakeRespawner();
    ASSERT_EQ(respawner.SpawnPlayer(2), &player.gameObject()) << "the scene's player, found by its tag";
    EXPECT_EQ(player.transform().position(), (engine::Vector3{30, 0, 5}));

    // Moves the player off the spawn point, so that being back at x = 30 later proves it was
    // placed there again.
    player.input.moveX = 1;
    Seconds(1);
    player.health()->Damage(500, {});
    // Stops half a second short of the delay, where nothing may have happened yet. The next second
    // ends half a second past it.
    Seconds(player.health()->respawnDelay - 0.5);
    EXPECT_EQ(respawner.respawns(), 0);
    Seconds(1);
    EXPECT_EQ(respawner.respawns(), 1);
    EXPECT_FALSE(player.IsDead());
    EXPECT_FLOAT_EQ(player.health()->currentHealth, player.health()->maxHealth);
    // The walk input was still held at death. Had it survived the respawn, the player would have
    // walked away from 30 in the time left after it.
    EXPECT_NEAR(player.transform().position().x, 30, 0.01f);
    EXPECT_NEAR(player.transform().position().z, 5, 0.01f);
    EXPECT_EQ(player.input.moveX, 0) << "held input is forgotten at a spawn";
}

TEST_F(RespawnTest, ALevelWithoutALocationUsesTheFirstAndNoPlayerIsAnError) {
    Respawner& respawner = MakeRespawner();
    // No player has been made yet, so the call returns null and logs the reason. The assertion
    // after it guards logged.back().
    EXPECT_EQ(respawner.SpawnPlayer(0), nullptr);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("no player"), std::string::npos) << logged.back();

    auto& player = Player({0, 0, 0});
    // Level 5 has no entry, so the first in the list is used, level 0 at x = 10. The player is
    // still placed, and the fallback is logged.
    respawner.SpawnPlayer(5);
    EXPECT_EQ(player.transform().position(), (engine::Vector3{10, 0, 5}));
    EXPECT_NE(logged.back().find("no spawn location for level 5"), std::string::npos) << logged.back();
}

}  // namespace
