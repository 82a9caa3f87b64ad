// The enemy AI: its patrol route from the holder's children, giving way to other enemies on it, sight
// blocked by walls and closed doors but not by an open one, attacking the player it sees or that shot
// it, and the death check with the game's steps in order, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "packages/character/Health.h"
#include "packages/character/Inventory.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Weapon.h"
#include "packages/enemy_ai/EnemyAI.h"
#include "packages/enemy_ai/EnemyHealth.h"
#include "packages/support/PackageFixture.h"

namespace {

using pkg::enemy_ai::EnemyAI;
using pkg::enemy_ai::EnemyHealth;
using pkg::enemy_ai::EnemyState;

// Shared by the death steps, since the component and the captureless lambdas have no link to the
// test object. The fixture's constructor empties it, so one test's steps never reach the next.
std::vector<std::string> g_steps;

// A game-side component carrying what its death step needs, as the game's own enemy flags are.
class DeathReport : public engine::Component, public pkg::enemy_ai::EnemyDeathStep {
  public:
    // A field of the component itself, read at death to prove that the component is still intact
    // when its step runs.
    bool isPrisonerBoss = true;
    void OnEnemyDeath(EnemyHealth& health) override {
        EnemyAI* ai = health.ai();
        // Packs the state seen during the step into one string. The AI must be shut down yet still
        // enabled and not in the Dead state, and the health still enabled; a part whose condition
        // fails is left out, so the comparison in the test shows which one broke.
        g_steps.push_back(
            std::string("component") + (isPrisonerBoss ? " boss" : "") +
            (ai->isShutDown() && ai->enabled() && ai->state() != EnemyState::Dead ? " ai-shut" : "") +
            (health.enabled() ? " health-on" : ""));
    }
};

class EnemyTest : public pkgtest::PackageFixture {
  protected:
    EnemyTest() { g_steps.clear(); }

    engine::GameObject& Holder(const std::vector<engine::Vector3>& points) {
        engine::GameObject& holder = scene().CreateObject("Route");
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto point = std::make_unique<engine::GameObject>("Point" + std::to_string(i));
            point->transform().localPosition = points[i];
            holder.AddChild(std::move(point));
        }
        return holder;
    }
    // An enemy at `start` walking `route`, waiting long at each point.
    EnemyAI& Walker(const std::string& name, engine::Vector3 start,
                    const std::vector<engine::Vector3>& route) {
        EnemyAI& ai = Enemy(name, start);
        ai.PatRolWayPoint = &Holder(route);
        ai.waitAtWaypoint = 100;
        return ai;
    }
    static float Apart(const EnemyAI& a, const EnemyAI& b) {
        return engine::Vector3::Distance(a.transform().position(), b.transform().position());
    }
};

TEST_F(EnemyTest, PatrolFollowsTheHoldersChildrenInChildOrder) {
    // Child order, not position or name order: the second child is the farthest point.
    engine::GameObject& holder = Holder({{0, 0, 4}, {4, 0, 4}, {4, 0, 0}});
    EnemyAI& ai = Enemy("Guard", {0, 0, 0});
    // The enemy is already active here, so the route has to be picked up in the first frame and
    // not at activation.
    ai.PatRolWayPoint = &holder;
    ai.waitAtWaypoint = 0.2f;
    Frames(1);
    ASSERT_EQ(ai.route().size(), 3u);
    EXPECT_EQ(ai.route()[1].Get(), holder.GetChild(1));

    std::vector<int> visited{ai.currentWaypoint()};
    // Records changes only, up to five entries, with a limit of 720 frames or 12 seconds. Seeing
    // index 1 a second time takes legs of 4, 4, 4 and about 5.7 metres, roughly 17.7 in all, plus
    // the waits, so a much slower patrol would run out of frames.
    for (int i = 0; i < 60 * 12 && visited.size() < 5; ++i) {
        Frames(1);
        if (ai.currentWaypoint() != visited.back()) visited.push_back(ai.currentWaypoint());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(ai.state(), EnemyState::Patrol);
}

TEST_F(EnemyTest, DestroyedRoutePointsLeaveWithoutTurningTheWalkAside) {
    // Route A, B, C walked toward C: losing A must not shift the walk onto another point, and losing
    // the point walked to sends the enemy on to the next living one.
    engine::GameObject& holder = Holder({{0, 0, 4}, {4, 0, 4}, {8, 0, 4}});
    engine::GameObject* a = holder.GetChild(0);
    engine::GameObject* c = holder.GetChild(2);
    EnemyAI& ai = Enemy("Guard", {8, 0, 0});
    ai.PatRolWayPoint = &holder;
    ai.waitAtWaypoint = 0.2f;
    Frames(1);
    for (int i = 0; i < 60 * 12 && ai.currentWaypoint() != 2; ++i) Frames(1);
    ASSERT_EQ(ai.currentWaypoint(), 2);
    ai.waitAtWaypoint = 100;
    engine::Runtime::Current().Destroy(a);
    Seconds(3);
    EXPECT_LT(engine::Vector3::Distance(ai.transform().position(), {8, 0, 4}), 0.5f)
        << "it still walked to C";

    engine::Runtime::Current().Destroy(c);
    Seconds(3);
    EXPECT_LT(engine::Vector3::Distance(ai.transform().position(), {4, 0, 4}), 0.5f) << "on to B";
    EXPECT_EQ(ai.route().size(), 1u);
}

TEST_F(EnemyTest, TwoMeetingHeadOnOnOneLinePassEachOther) {
    // Same line, opposite ways: pushing straight on, neither would ever get by.
    EnemyAI& north = Walker("North", {0, 0, 0}, {{0, 0, 10}});
    EnemyAI& south = Walker("South", {0, 0, 10}, {{0, 0, 0}});
    float closest = 10;
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        closest = std::min(closest, Apart(north, south));
    }
    EXPECT_GT(north.transform().position().z, 9.5f);
    EXPECT_LT(south.transform().position().z, 0.5f);
    EXPECT_GT(closest, 0.7f) << "they step aside rather than shove (bodies touch at 0.8)";
}

TEST_F(EnemyTest, APointAnotherEnemyStandsOnCountsAsReachedNextToIt) {
    EnemyAI& guard = Walker("Guard", {0, 0, 5}, {{0, 0, 5}});
    EnemyAI& walker = Walker("Walker", {0, 0, 0}, {{0, 0, 5}, {0, 0, 0}});
    walker.waitAtWaypoint = 0.5f;
    Seconds(3.5);  // 2 s of walk, half a second of wait, and on
    EXPECT_EQ(walker.currentWaypoint(), 1) << "it waited by the guard and walked on";
    EXPECT_LT(engine::Vector3::Distance(guard.transform().position(), {0, 0, 5}), 0.2f) << "not pushed off";
}

TEST_F(EnemyTest, InACorridorItWaitsAStepShortOfAGuardOnItsPoint) {
    // No room to step round: the guard stands 0.7 m short of the walker's point, so walking on to
    // the point's usual reach (1.4 m) would press on it.
    Wall("West", {-0.85f, 0, 5}, {0.5f, 2, 12});
    Wall("East", {0.85f, 0, 5}, {0.5f, 2, 12});
    EnemyAI& guard = Walker("Guard", {0, 0, 4.3f}, {{0, 0, 4.3f}});
    EnemyAI& walker = Walker("Walker", {0, 0, 0}, {{0, 0, 5}, {0, 0, 0}});
    walker.waitAtWaypoint = 1;
    float closest = 5;
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        closest = std::min(closest, Apart(guard, walker));
    }
    EXPECT_EQ(walker.currentWaypoint(), 1) << "it waited and walked on";
    EXPECT_GT(closest, 0.85f) << "it leaned on the guard (bodies touch at 0.8)";
}

TEST_F(EnemyTest, TwoJammedInACorridorTooNarrowToPassTurnBack) {
    // 1.2 m between the walls: two bodies of 0.8 m cannot pass, so each gives its point up.
    Wall("West", {-0.85f, 0, 5}, {0.5f, 2, 12});
    Wall("East", {0.85f, 0, 5}, {0.5f, 2, 12});
    EnemyAI& north = Walker("North", {0, 0, 1}, {{0, 0, 9}, {0, 0, 0}});
    EnemyAI& south = Walker("South", {0, 0, 9}, {{0, 0, 1}, {0, 0, 10}});
    Seconds(6);
    EXPECT_EQ(north.currentWaypoint(), 1);
    EXPECT_EQ(south.currentWaypoint(), 1);
    EXPECT_GT(Apart(north, south), 2.0f) << "walking away from each other";
}

TEST_F(EnemyTest, AMissingPatrolHolderIsAnErrorAndTheEnemyStandsGuard) {
    EnemyAI& ai = Enemy("Guard", {1, 0, 1});
    Seconds(1);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("Guard: EnemyAI has no PatRolWayPoint"), std::string::npos)
        << logged.front();
    EXPECT_NEAR(ai.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(ai.transform().position().z, 1, 1e-4f);
}

TEST_F(EnemyTest, SeesThePlayerThroughAnOpenDoorButNotThroughAWallOrADoorThatIsShut) {
    // A wall across z = 4 with a doorway between x = -1 and 1, and the door in it.
    Wall("WallLeft", {-3, 0, 4}, {4, 3, 0.3f});
    // With the left wall this covers x from -5 to 5, apart from the 2 metre doorway that the door
    // fills exactly.
    Wall("WallRight", {3, 0, 4}, {4, 3, 0.3f});
    engine::GameObject& door = Wall("Door", {0, 0, 4}, {2, 3, 0.2f});
    auto& player = Player({0, 0, 8});
    EnemyAI& ai = Enemy("Guard", {0, 0, 0});
    ai.accuracy = 1;
    Frames(2);

    struct Case {
        const char* name;
        engine::Vector3 player;
        bool doorOpen;
        bool sees;
    };
    // Each refused row has its own cause. The line to (3, 8) crosses z = 4 at x = 1.5, inside the
    // right wall, even with the door open. The point (9, 1) has no wall in front of it but lies
    // about 84 degrees off the enemy's facing.
    const Case cases[] = {
        {"door shut", {0, 0, 8}, false, false},
        {"behind the wall", {3, 0, 8}, true, false},
        {"through the open door", {0, 0, 8}, true, true},
        {"out of range", {0, 0, 20}, true, false},
        {"outside the field of view", {9, 0, 1}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.transform().SetPosition(c.player);
        // Open means moved aside: the door then spans x from 1.5 to 3.5 at z = 5, clear of the
        // straight line through the doorway.
        door.transform().SetPosition({c.doorOpen ? 2.5f : 0.0f, 0, c.doorOpen ? 5.0f : 4.0f});
        Frames(2);
        EXPECT_EQ(ai.CanSee(player.gameObject()), c.sees);
    }

    // Seen through the doorway, the player is attacked and hurt.
    player.transform().SetPosition({0, 0, 8});
    // The last row left the door open, so only the player had to be put back.
    Seconds(3);
    EXPECT_EQ(ai.state(), EnemyState::Attack);
    EXPECT_GE(ai.shotsFired(), 2);
    EXPECT_LT(player.health()->currentHealth, player.health()->maxHealth);
}

TEST_F(EnemyTest, AShotFromBehindTurnsTheEnemyOnTheShooter) {
    auto& player = Player({0, 0, 6});
    player.SetFacing({0, 0, -1});
    player.inventory()->Add("Pistol", 1, true);
    EnemyAI& ai = Enemy("Guard", {0, 0, 0}, {0, 0, -1});  // its back to the player
    ai.accuracy = 1;
    Seconds(1);
    // The player stands within reach but behind the enemy, so a full second passes unnoticed and
    // the shot alone causes what follows.
    EXPECT_EQ(ai.state(), EnemyState::Patrol);

    ASSERT_TRUE(player.weapon()->Fire(player.facing()));
    EXPECT_FLOAT_EQ(ai.GetComponent<EnemyHealth>()->health, 80) << "the pistol's damage";
    Seconds(3);
    EXPECT_EQ(ai.state(), EnemyState::Attack);
    // The enemy began facing -z, so this is a full turn, to within about 8 degrees of the shooter.
    EXPECT_GT(ai.facing().z, 0.99f);
    EXPECT_LT(player.health()->currentHealth, player.health()->maxHealth);
}

TEST_F(EnemyTest, DeathRunsTheStepsInOrderOnce) {
    EnemyAI& ai = Enemy("Boss", {0, 0, 0});
    EnemyHealth& health = *ai.GetComponent<EnemyHealth>();
    ai.gameObject().AddComponent<DeathReport>();
    // Registered steps run before the component's step, although the component was added first,
    // and among themselves they run in the order of registration.
    health.AddDeathStep([](EnemyHealth& h) {
        g_steps.push_back(std::string("registered") + (h.ai()->isShutDown() ? " ai-shut" : ""));
    });
    health.AddDeathStep([](EnemyHealth&) { g_steps.push_back("registered second"); });
    Frames(1);

    // Leaves 40 of 100, so no step may run yet.
    health.Damage(60);
    EXPECT_TRUE(g_steps.empty());
    EXPECT_FALSE(health.IsDead());
    health.Damage(40);  // exactly 0 is death
    EXPECT_EQ(g_steps, (std::vector<std::string>{"registered ai-shut", "registered second",
                                                 "component boss ai-shut health-on"}));
    EXPECT_TRUE(health.IsDead());
    // The Dead state and the disabling come after the steps, which still saw the AI and the health
    // enabled.
    EXPECT_EQ(ai.state(), EnemyState::Dead);
    EXPECT_FALSE(ai.enabled());
    EXPECT_FALSE(health.enabled());
    EXPECT_FALSE(ai.GetComponent<engine::CapsuleCollider>()->enabled()) << "the body no longer blocks";

    // Both ways of dealing damage are tried on the dead enemy, and neither may start the steps
    // again.
    health.Damage(50);
    health.ApplyDamage(50, {});
    Frames(5);
    EXPECT_EQ(g_steps.size(), 3u) << "death happens once";
}

}  // namespace
