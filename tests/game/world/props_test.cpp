// Level props: enemy spawners and their chains, patrol points dropped onto the ground, and the
// magazine displays of unlocked guns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/physics/Collider.h"
#include "game/support/StageFixture.h"
#include "game/world/MagzineDisplay.h"
#include "game/world/Spawner.h"
#include "game/world/patrolWayPoint.h"
#include "packages/enemy_ai/EnemyAI.h"

namespace {

class PropsTest : public gametest::StageFixture {
  protected:
    // A spawner at the origin with `points` spawn points along x, each with two patrol nodes below it.
    Spawner& MakeSpawner(int type, int num, int points = 3) {
        // The objects from TriggerVolume and Place stay inactive until SetActive(true). The
        // spawner is therefore switched on last, once its prefabs, type, count and points are all
        // set.
        engine::GameObject& object = TriggerVolume("Spawner", {0, 0, 0});
        Spawner& spawner = object.AddComponent<Spawner>();
        spawner.machineGuner = rt().Content().LoadPrefab("prefabs/MachineGunner.json");
        spawner.shotGuner = rt().Content().LoadPrefab("prefabs/ShotGunner.json");
        spawner.spawntype = type;
        spawner.numSpawn = num;
        // With three points they stand at x = 10, 15 and 20, all at z = 20, turned by 0, 90 and
        // 180 degrees. They lie well away from the trigger at the origin, so an enemy found near a
        // point was put there by the spawner.
        for (int i = 0; i < points; ++i) {
            engine::GameObject& point = Place("Point" + std::to_string(i), {10.0f + 5 * i, 0, 20});
            point.transform().SetEulerAngles({0, 90.0f * i, 0});
            point.AddChild(std::make_unique<engine::GameObject>("Node A")).transform().localPosition = {1, 0,
                                                                                                        0};
            point.AddChild(std::make_unique<engine::GameObject>("Node B")).transform().localPosition = {0, 0,
                                                                                                        1};
            point.SetActive(true);
            // The order of this list matters: the tests match the i-th enemy found with the i-th
            // spawn point.
            spawner.spawnPoint.push_back(&point);
        }
        object.SetActive(true);
        return spawner;
    }
    // The spawned enemies' kinds ("M" or "S"), in spawn order.
    std::vector<std::string> Spawned() const {
        std::vector<std::string> kinds;
        // The kind is read from the start of the object's name. Anything that does not begin with
        // "ShotGunner" counts as "M", so a level used with this helper must hold no other EnemyAI
        // objects.
        for (auto* ai : engine::Scenes().FindObjectsOfType<pkg::enemy_ai::EnemyAI>())
            kinds.push_back(ai->gameObject().name().starts_with("ShotGunner") ? "S" : "M");
        return kinds;
    }
};

// Runs one spawner per type and checks which kinds appear, that each enemy stands at its own point
// and takes that point as its patrol, and that the spawner then switches itself off.
TEST_F(PropsTest, TheSpawnTypeChoosesTheEnemiesAtTheSpawnPointsInOrder) {
    using Kinds = std::vector<std::string>;
    struct Case {
        int type;
        int num;
        Kinds expected;
    };
    // Type 0 gives machine gunners and type 1 shot gunners. Type 2 alternates and starts with a
    // shot gunner, so three spawns give S, M, S. Type 5 with a count of 1 gives a single machine
    // gunner.
    const Case cases[] = {
        {0, 2, {"M", "M"}},
        {1, 2, {"S", "S"}},
        {2, 3, {"S", "M", "S"}},
        {5, 1, {"M"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("spawntype " + std::to_string(c.type));
        // Each case gets a fresh level, because Spawned() searches the whole scene and would
        // otherwise count the enemies of the case before.
        Restart();
        BuildLevel();
        Spawner& spawner = MakeSpawner(c.type, c.num);
        engine::GameObject& player = Player();
        // The player has to enter the volume from outside, so one frame runs with the spawner
        // active before the move to the origin.
        Frames(1);
        MoveTo(player, {0, 0, 0});
        // This must be an ASSERT: the loop below uses the enemy's index to reach into spawnPoint,
        // and more enemies than the three points would read past its end.
        ASSERT_EQ(Spawned(), c.expected);
        const auto enemies = engine::Scenes().FindObjectsOfType<pkg::enemy_ai::EnemyAI>();
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const engine::GameObject* point = spawner.spawnPoint[i].Get();
            // The patrol is the spawn point object itself; its two child nodes become the route
            // checked below.
            EXPECT_EQ(enemies[i]->PatRolWayPoint.Get(), point);
            // It may already have taken its first steps along its route.
            const engine::Vector3 offset =
                enemies[i]->gameObject().transform().position() - point->transform().position();
            EXPECT_LT(offset.Magnitude(), 0.2f);
            EXPECT_EQ(enemies[i]->gameObject().parent(), nullptr) << "spawned at the scene's top level";
            EXPECT_EQ(enemies[i]->route().size(), 2u) << "it patrols its spawn point's children";
        }
        EXPECT_FALSE(spawner.gameObject().activeSelf());
    }
}

TEST_F(PropsTest, ASpawnerFiresOnceForThePlayerAndArmsTheNextOfTheChain) {
    Spawner& spawner = MakeSpawner(0, 1);
    engine::GameObject& next = Place("NextSpawner", {0, 0, 40});
    engine::GameObject& other = Place("OtherSpawner", {0, 0, 50});
    // The two spawners to be switched off are activated by hand, because Place leaves objects
    // inactive and the checks below would otherwise pass without the spawner doing anything. The
    // next spawner stays inactive for the opposite reason.
    other.SetActive(true);
    engine::GameObject& third = Place("ThirdSpawner", {0, 0, 60});
    third.SetActive(true);
    spawner.activateSpawner = &next;
    spawner.deactivateSpawner = &other;
    spawner.deactivateSpawner2 = &third;
    // The walker carries no EnemyAI, so it does not show up in Spawned() and the list can be
    // expected to be empty while it stands in the trigger.
    engine::GameObject& guard = Walker("Enemy");
    engine::GameObject& player = Player();
    Frames(1);

    MoveTo(guard, {0, 0, 0});
    EXPECT_TRUE(Spawned().empty()) << "only the player sets it off";
    EXPECT_TRUE(spawner.gameObject().activeSelf());

    MoveTo(player, {0, 0, 0});
    EXPECT_EQ(Spawned().size(), 1u);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(other.activeSelf());
    EXPECT_FALSE(third.activeSelf());

    MoveTo(player, {0, 0, -50});
    // Firing has switched the spawner off, so it is activated again while the player is outside.
    // Without this the second entry would meet an inactive object and would not test the limit of
    // one firing.
    spawner.gameObject().SetActive(true);
    MoveTo(player, {0, 0, 0});
    EXPECT_EQ(Spawned().size(), 1u) << "a spawner fires at most once";
}

// With a count of 0 the player's entry leaves the spawner's own object active and the next one
// inactive, unlike a firing that does spawn enemies.
TEST_F(PropsTest, NoEnemiesToSpawnConsumesTheSpawnerAndSwitchesNothing) {
    Spawner& spawner = MakeSpawner(0, 0);
    engine::GameObject& next = Place("NextSpawner", {0, 0, 40});
    spawner.activateSpawner = &next;
    engine::GameObject& player = Player();
    Frames(1);
    MoveTo(player, {0, 0, 0});
    EXPECT_TRUE(Spawned().empty());
    EXPECT_TRUE(spawner.gameObject().activeSelf());
    EXPECT_FALSE(next.activeSelf());
}

TEST_F(PropsTest, MoreEnemiesThanSpawnPointsSpawnAtThePointsThereAreAndSaySo) {
    // Four enemies are asked for at two points: two spawn, and a single error names both numbers.
    MakeSpawner(0, 4, 2);
    engine::GameObject& player = Player();
    Frames(1);
    MoveTo(player, {0, 0, 0});
    EXPECT_EQ(Spawned().size(), 2u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("numSpawn 4 is more than its 2 spawn points"), std::string::npos) << errors[0];
}

TEST_F(PropsTest, StickToGroundDropsPointsWithinReachOntoTheGround) {
    engine::GameObject& ground = Place("Ground", {0, 0, 0});
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.size = {100, 1, 100};
    // A box 1 high centred at y = 0.5 has its top at y = 1. The near point, starting at y = 4,
    // ends at 1.1, which is 0.1 above that surface.
    box.center = {0, 0.5f, 0};
    ground.SetActive(true);
    engine::GameObject& near = Place("Near", {2, 4, 2});
    engine::GameObject& far = Place("Far", {-2, 601, 2});
    engine::GameObject& patrol = Place("Patrol", {0, 0, 0});
    auto& points = patrol.AddComponent<patrolWayPoint>();
    // The empty entry in the middle shows that a missing point is passed over and does not stop
    // the ones around it from being handled.
    points.patrolPoints = {&near, nullptr, &far};
    patrol.SetActive(true);
    Frames(2);

    points.StickToGround();
    EXPECT_NEAR(near.transform().position().y, 1.1f, 1e-4);
    // The drop is straight down, so x keeps its value.
    EXPECT_FLOAT_EQ(near.transform().position().x, 2);
    EXPECT_FLOAT_EQ(far.transform().position().y, 601) << "600 above the ground is out of reach";
}

TEST_F(PropsTest, AMagazineShowsOnlyWhileItsGunIsUnlocked) {
    // Each call places a new magazine and gives it one frame to hide itself or stay. The second
    // answer thus does not depend on what happened to the first object.
    auto display = [this] {
        engine::GameObject& object = Place("Magazine", {0, 0, 0});
        object.AddComponent<MagzineDisplay>().characterNum = 5;
        object.SetActive(true);
        Frames(1);
        return object.activeSelf();
    };
    // Unlocking gun 4 must not reveal the magazine of gun 5; the display looks at the key of its
    // own number.
    data->SetCharacter(DataManager::CharacterKey(4));
    EXPECT_FALSE(display());
    data->SetCharacter(DataManager::CharacterKey(5));
    EXPECT_TRUE(display());
}

}  // namespace
