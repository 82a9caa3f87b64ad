// The player character's movement on the ground plane: speeds from its input, walls that stop it,
// facing that follows the move or the aim, and the same input read from the host's engine input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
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

TEST_F(MovementTest, TheHostAimsWithTheRightStickOrThePointerThroughTheCamera) {
    // Near the level's east edge, so a wider window's view is framed differently from the canvas's.
    auto& player = Player({15, 0, 0});
    player.readEngineInput = true;
    engine::GameObject& eye = scene().CreateObject("Camera");
    eye.transform().SetPosition({15, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.boundsMin = {-20, -5};
    camera.boundsMax = {20, 5};

    // A 1600 by 720 view (bars of 160 beside the canvas) shows the whole level's 40 m: centred on 0,
    // the canvas point (1240, 480) lies over the ground point (15, 3), straight ahead of the player.
    engine::InputFrame frame;
    frame.pointerAims = true;
    frame.worldViewport = {1600, 720};
    frame.pointerPosition = {1240, 480};
    rt().RunFrame(1.0 / 60.0, frame);
    EXPECT_NEAR(player.facing().x, 0.0f, 1e-3f);
    EXPECT_NEAR(player.facing().z, 1.0f, 1e-3f);

    frame.axes["Aim X"] = -1;
    rt().RunFrame(1.0 / 60.0, frame);
    EXPECT_NEAR(player.facing().x, -1.0f, 1e-3f) << "the stick wins over the pointer";
}

}  // namespace
