// Guns: a shot hits the nearest live target in the gun's cone, range and line of sight, through the
// target's own damage step; misses stop at walls; fire rate, magazine, reload and ammunition hold.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "packages/character/Health.h"
#include "packages/character/Inventory.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Weapon.h"
#include "packages/support/PackageFixture.h"

namespace {

using pkg::character::Health;
using pkg::character::HitInfo;
using pkg::character::PlayerCharacter;

// A kit health derived the way the game's watch guard is: it sees the hit, then calls through.
class Guard : public Health {
  public:
    int hits = 0;
    HitInfo seen;
    void Damage(float amount, const HitInfo& hit) override {
        ++hits;
        seen = hit;
        Health::Damage(amount, hit);
    }
};

class WeaponTest : public pkgtest::PackageFixture {
  protected:
    Guard& Target(const std::string& name, engine::Vector3 at) {
        engine::GameObject& object = Build(name, at);
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        Guard& guard = object.AddComponent<Guard>();
        object.SetActive(true);
        return guard;
    }

    PlayerCharacter& ArmedPlayer(const std::string& gun) {
        auto& player = Player({0, 0, 0});
        player.SetFacing({0, 0, 1});
        player.inventory()->Add(gun, 1, true);
        return player;
    }
};

TEST_F(WeaponTest, AShotHitsTheNearestTargetInTheConeAndNotOneBehindAWall) {
    auto& player = ArmedPlayer("Pistol");             // 20 damage, 8 degree cone, 18 m
    Guard& hidden = Target("Hidden", {-0.4f, 0, 4});  // in the cone, nearest, behind the wall
    Wall("Wall", {-0.3f, 0, 2}, {0.4f, 3, 0.3f});
    Guard& aside = Target("Aside", {3, 0, 3});       // nearer, 45 degrees off
    Guard& far = Target("Far", {0.6f, 0, 8});        // in the cone
    Guard& farther = Target("Farther", {0, 0, 12});  // in the cone, behind Far
    Frames(1);

    ASSERT_TRUE(player.weapon()->Fire(player.facing()));
    EXPECT_EQ(far.hits, 1);
    EXPECT_FLOAT_EQ(far.currentHealth, 80);
    EXPECT_EQ(hidden.hits + aside.hits + farther.hits, 0);
    EXPECT_EQ(far.seen.weapon, 0);
    EXPECT_EQ(far.seen.source.Get(), &player.gameObject());
    EXPECT_EQ(player.weapon()->lastShot().target, "Far");
}

TEST_F(WeaponTest, AMissFliesToTheFirstWallAndDeadTargetsAreNotAimedAt) {
    auto& player = ArmedPlayer("Pistol");
    Guard& hidden = Target("Hidden", {0, 0, 4});
    Wall("Wall", {0, 0, 2}, {2, 3, 0.2f});
    Frames(1);

    ASSERT_TRUE(player.weapon()->Fire(player.facing()));
    EXPECT_EQ(hidden.hits, 0);
    const auto& shot = player.weapon()->lastShot();
    EXPECT_EQ(shot.target, "");
    EXPECT_NEAR(shot.to.z, 1.9f, 0.01f) << "the drawn shot ends on the wall's face";

    Guard& dead = Target("Dead", {-0.5f, 0, 1.5f});
    dead.Damage(1000, {});
    Frames(30);
    ASSERT_TRUE(player.weapon()->Fire(player.facing()));
    EXPECT_EQ(dead.hits, 1) << "only the killing blow";
}

TEST_F(WeaponTest, FireRateMagazineReloadAndAmmunitionLimitTheShots) {
    auto catalogue = std::make_shared<pkg::character::WeaponCatalogue>();
    // number, name, damage, rate, range, spread, magazine, ammo, reload, ammo item
    catalogue->weapons = {{0, "Tester", 1, 10, 20, 10, 2, 3, 0.5f, "TesterAmmo"}};
    auto& player = Player({0, 0, 0});
    player.inventory()->weaponCatalogue = catalogue;
    player.inventory()->Add("Tester", 1, true);
    Guard& target = Target("Target", {0, 0, 5});

    player.input.fire = true;
    Seconds(0.15);
    EXPECT_EQ(player.weapon()->shotsFired(), 2) << "10 shots a second, 2 in the magazine";
    EXPECT_TRUE(player.weapon()->IsReloading());
    Seconds(0.3);
    EXPECT_EQ(player.weapon()->shotsFired(), 2) << "reloading takes 0.5 s";
    Seconds(0.4);
    EXPECT_EQ(player.weapon()->shotsFired(), 3) << "the last round";
    Seconds(1);
    EXPECT_EQ(player.weapon()->shotsFired(), 3) << "no rounds left";
    EXPECT_EQ(target.hits, 3);
    EXPECT_EQ(player.inventory()->Ammo(0), 0);

    player.inventory()->Add("TesterAmmo", 4);
    Seconds(2);
    EXPECT_EQ(player.weapon()->shotsFired(), 7) << "two reloads of two rounds";
    EXPECT_EQ(target.hits, 7);
}

}  // namespace
