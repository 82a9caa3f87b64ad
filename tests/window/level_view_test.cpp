#include <gtest/gtest.h>

#include <memory>

#include "app/window/LevelView.h"
#include "engine/EngineSetup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace app::window {
namespace {

using engine::Vector3;

// A level of one camera at (10, 10) seen at 40 px a metre, built into window triangles.
class LevelViewTest : public ::testing::Test {
  protected:
    LevelViewTest() {
        engine::SetupEngine(rt);
        engine::GameObject& eye = level.CreateObject("Camera");
        eye.transform().localPosition = {10, 0, 10};
        eye.AddComponent<engine::Camera>().pixelsPerMetre = 40;
    }
    engine::SpriteRenderer& Sprite(Vector3 at, Vector3 scale, float tile) {
        engine::GameObject& o = level.CreateObject("Sprite");
        o.transform().localPosition = at;
        o.transform().localScale = scale;
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(8, 8), engine::Rect(0, 0, 8, 8), {0.5f, 0.5f});
        r.tile = tile;
        return r;
    }
    // The world on a viewport of the whole window, as the window host asks for it.
    void Build(int width, int height) {
        rt.RunFrame(0.02);
        const CanvasView canvas(width, height);
        world.Build(rt.Scenes(), rt.Time().time, canvas.windowSize());
        view.Build(world, canvas, {});
    }

    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& level = rt.Scenes().CreateScene("Level");
    engine::DrawList world;
    LevelView view;
};

TEST_F(LevelViewTest, GroundMapsToTheWindowNorthUpAtTheCamerasZoom) {
    struct Case {
        int width, height;
        float scale, offsetX;  // the canvas's scale in the window and its left bar
    };
    for (const Case& c : {Case{1280, 720, 1, 0}, Case{2560, 1440, 2, 0}, Case{1600, 720, 1, 160}}) {
        SCOPED_TRACE(c.width);
        Build(c.width, c.height);
        const SDL_FPoint centre = view.ToWindow({10, 10});
        EXPECT_FLOAT_EQ(centre.x, c.offsetX + 640 * c.scale);
        EXPECT_FLOAT_EQ(centre.y, 360 * c.scale);
        // One metre east is 40 canvas pixels right, one metre north 40 up (window y grows down).
        EXPECT_FLOAT_EQ(view.ToWindow({11, 10}).x - centre.x, 40 * c.scale);
        EXPECT_FLOAT_EQ(view.ToWindow({10, 11}).y - centre.y, -40 * c.scale);
    }
}

TEST_F(LevelViewTest, AWiderWindowShowsMoreOfTheLevelInItsBarsAtTheSameZoom) {
    Sprite({28.5f, 0, 10}, {1, 1, 1}, 0);  // 18.5 m east: beyond the canvas's 16 m, within 20 m
    Build(1280, 720);
    EXPECT_TRUE(view.vertices().empty());
    Build(1600, 720);
    ASSERT_EQ(view.vertices().size(), 6u);
    EXPECT_FLOAT_EQ(view.vertices()[0].position.x, 800 + 18 * 40) << "its west edge, right of the canvas";
}

TEST_F(LevelViewTest, ATiledSpriteRepeatsAndItsCutRepeatShowsPartOfThePicture) {
    Sprite({10, 0, 10}, {2.5f, 1, 1}, 1);  // 2.5 m by 1 m in repeats of 1 m
    Build(1280, 720);
    ASSERT_EQ(view.vertices().size(), 3u * 6);
    // The last repeat covers half a metre and half of the picture across.
    const SDL_Vertex& corner = view.vertices()[2 * 6 + 1];
    EXPECT_FLOAT_EQ(corner.position.x, view.ToWindow({11.25f, 9.5f}).x);
    EXPECT_FLOAT_EQ(corner.tex_coord.x, 0.5f);
}

TEST_F(LevelViewTest, RepeatsTheCameraCannotSeeAreLeftOut) {
    Sprite({10, 0, 10}, {200, 1, 1}, 1);  // a wall far longer than the 32 m the camera shows
    Build(1280, 720);
    EXPECT_LT(view.vertices().size(), 40u * 6);
    EXPECT_GT(view.vertices().size(), 30u * 6);
}

}  // namespace
}  // namespace app::window
