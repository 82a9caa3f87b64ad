// The player character's movement on the ground plane: speeds from its input, walls that stop it,
// facing that follows the move or the aim, and the same input read from the host's engine input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "packages/character/Health.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/support/PackageFixture.h"

namespace {

using pkg::character::PlayerCharacter;

class MovementTest : public pkgtest::PackageFixture {};

TEST_F(MovementTest, WalksAndRunsAtItsSpeedsAndAWallStopsIt) {
    auto& player = Player({0, 0, 0});
    EXPECT_TRUE(player.gameObject().CompareTag("Player"));
    player.input.moveZ = 1;
    Seconds(1);
    const float walked = player.transform().position().z;
    EXPECT_NEAR(walked, player.walkSpeed, 0.25f);

    player.input.run = true;
    Seconds(1);
    EXPECT_NEAR(player.transform().position().z - walked, player.runSpeed, 0.25f);

    // A wall across the way, its near face at z = 12: the capsule (radius 0.4) rests against it.
    Wall("Wall", {0, 0, 12.5f}, {10, 3, 1});
    Seconds(3);
    EXPECT_NEAR(player.transform().position().z, 11.6f, 0.05f);
    EXPECT_NEAR(player.transform().position().x, 0.0f, 0.01f);
}

TEST_F(MovementTest, DiagonalsAreNoFasterAndFacingFollowsTheMoveUnlessAimed) {
    auto& player = Player({0, 0, 0});
    player.input.moveX = 1;
    player.input.moveZ = 1;
    Seconds(1);
    const engine::Vector3 p = player.transform().position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), player.walkSpeed, 0.25f);
    EXPECT_NEAR(player.facing().x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(player.facing().z, std::sqrt(0.5f), 1e-3f);

    player.input.aim = engine::Vector3{-1, 0, 0};
    Frames(1);
    EXPECT_NEAR(player.facing().x, -1.0f, 1e-4f) << "the aim wins over the move";

    player.input = {};
    Frames(1);
    EXPECT_NEAR(player.facing().x, -1.0f, 1e-4f) << "standing still keeps the facing";
}

TEST_F(MovementTest, TheHostDrivesItThroughEngineInputAndTheDeadStandStill) {
    auto& player = Player({0, 0, 0});
    player.readEngineInput = true;
    engine::InputFrame frame;
    frame.axes["Horizontal"] = 1;
    for (int i = 0; i < 60; ++i) rt().RunFrame(1.0 / 60.0, frame);
    EXPECT_NEAR(player.transform().position().x, player.walkSpeed, 0.25f);

    player.health()->Damage(1000, {});
    ASSERT_TRUE(player.IsDead());
    const float x = player.transform().position().x;
    for (int i = 0; i < 30; ++i) rt().RunFrame(1.0 / 60.0, frame);
    EXPECT_NEAR(player.transform().position().x, x, 0.1f);
}

}  // namespace
