/*
 * Builds small levels in code and checks where LevelView puts them in window pixels. The fixture
 * fills one scene with players and walls, Build turns that scene into triangles around the player,
 * and BoxOf reduces the triangles to their outer bounds. Expected positions are offsets from the
 * window's centre or from the view's own ToWindow, with north pointing up, so a larger z gives a
 * smaller y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/window/LevelView.h"
#include "engine/EngineSetup.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/enemy_ai/EnemyAI.h"

namespace app::window {
namespace {

using engine::Vector3;

// The window-pixel box around every triangle of the last build.
struct Box {
    // Starts inside out, so the first vertex sets all four sides; with no vertices it stays that
    // way.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
};

Box BoxOf(const LevelView& view) {
    Box b;
    for (const SDL_Vertex& v : view.vertices()) {
        b.minX = std::min(b.minX, v.position.x);
        b.maxX = std::max(b.maxX, v.position.x);
        b.minY = std::min(b.minY, v.position.y);
        b.maxY = std::max(b.maxY, v.position.y);
    }
    return b;
}

class LevelViewTest : public ::testing::Test {
  protected:
    LevelViewTest() { engine::SetupEngine(rt); }

    engine::GameObject& Player(Vector3 at) {
        engine::GameObject& o = level.CreateObject("Player");
        o.transform().localPosition = at;
        o.AddComponent<engine::Rigidbody>();
        o.AddComponent<engine::CapsuleCollider>().radius = 0.4f;
        o.AddComponent<pkg::character::PlayerCharacter>();
        return o;
    }
    // A wall `sx` by `sz` metres centred on `at`, as the level's wall prefab is placed.
    void Wall(Vector3 at, float sx, float sz) {
        engine::GameObject& o = level.CreateObject("Wall");
        o.transform().localPosition = at;
        o.transform().localScale = {sx, 1, sz};
        auto& box = o.AddComponent<engine::BoxCollider>();
        // The centre lifts the three-metre box to stand on the ground, and the unit footprint
        // leaves width and depth to the scale.
        box.center = {0, 1.5f, 0};
        box.size = {1, 3, 1};
    }

    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& level = rt.Scenes().CreateScene("Level");
    LevelView view;
};

TEST_F(LevelViewTest, FollowsThePlayerWithNorthUpAtTwelvePixelsAMetre) {
    Player({10, 0, 5});
    Wall({10, 0, 10}, 4, 1);  // x 8..12, z 9.5..10.5: north of the player
    struct Case {
        int w, h;
        float scale, centreX, centreY;
    };
    // The drawn area keeps the shape of 1280 by 720: a window 1000 pixels high keeps scale 1 and
    // only moves the centre to y 500, while a window of half the size halves the scale.
    const Case cases[] = {
        {1280, 720, 1, 640, 360},
        {1280, 1000, 1, 640, 500},  // letterboxed: bars above and below
        {640, 360, 0.5f, 320, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        view.Build(level, 0, CanvasView(c.w, c.h));
        EXPECT_FLOAT_EQ(view.camera().x, 10);
        EXPECT_FLOAT_EQ(view.camera().z, 5);
        const SDL_FPoint player = view.ToWindow({10, 0, 5});
        EXPECT_FLOAT_EQ(player.x, c.centreX);
        EXPECT_FLOAT_EQ(player.y, c.centreY);
        const Box b = BoxOf(view);
        const float metre = LevelView::kPixelsPerMetre * c.scale;
        // The north face is at z 10.5, 5.5 metres from the player; at twelve pixels a metre that
        // is 66 pixels, so y 294 in the first case.
        EXPECT_NEAR(b.minY, c.centreY - 5.5f * metre, 1e-3) << "the wall's north face, above the player";
        EXPECT_NEAR(b.minX, c.centreX - 2 * metre, 1e-3);
        EXPECT_NEAR(b.maxX, c.centreX + 2 * metre, 1e-3);
        EXPECT_LT(b.maxY, c.centreY + metre) << "nothing below the player but the player";
    }
}

TEST_F(LevelViewTest, EnemiesShowTheirViewConeUntilTheyAreShutDown) {
    // Twenty metres south, beyond the sight range of 10 and outside the cone to the east, so the
    // player's shape stays clear of the bounds checked below.
    Player({0, 0, -20});
    engine::GameObject& route = level.CreateObject("Route");
    route.AddChild(std::make_unique<engine::GameObject>("P0"));
    engine::GameObject& enemy = level.CreateObject("Guard");
    enemy.transform().SetEulerAngles({0, 90, 0});  // facing east
    auto& ai = enemy.AddComponent<pkg::enemy_ai::EnemyAI>();
    ai.PatRolWayPoint = &route;
    ai.sightRange = 10;
    ai.fieldOfView = 90;
    ASSERT_NEAR(ai.facing().x, 1, 1e-5);
    rt.RunFrame(1.0 / 60);

    view.Build(level, 0, CanvasView(1280, 720));
    const SDL_FPoint at = view.ToWindow({0, 0, 0});
    const float sight = 10 * LevelView::kPixelsPerMetre;
    Box b = BoxOf(view);
    EXPECT_NEAR(b.maxX, at.x + sight, 0.5) << "the cone reaches the sight range along the facing";
    // Half of the 90 degrees lies to each side of east, and the sine of 45 degrees is 0.7071, so
    // the cone's far corner is about 85 pixels above the enemy at twelve pixels a metre.
    EXPECT_NEAR(b.minY, at.y - sight * 0.7071f, 0.5) << "and spreads over the field of view";

    ai.Shutdown();
    view.Build(level, 0, CanvasView(1280, 720));
    b = BoxOf(view);
    EXPECT_LT(b.maxX, at.x + sight / 4) << "a dead enemy lies there without a cone";
    EXPECT_GT(b.minY, at.y - sight / 4);
}

}  // namespace
}  // namespace app::window
