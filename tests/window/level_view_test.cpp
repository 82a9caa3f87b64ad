#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/window/LevelView.h"
#include "engine/EngineSetup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ViewCone.h"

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
        r.sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(8, 8), engine::Rect(0, 0, 8, 8),
                                          {0.5f, 0.5f});
        r.tile = tile;
        return r;
    }
    // A cone 60 degrees wide and 6 m long looking north from `at`.
    engine::ViewCone& Cone(Vector3 at) {
        engine::GameObject& o = level.CreateObject("Guard");
        o.transform().localPosition = at;
        auto& cone = o.AddComponent<engine::ViewCone>();
        cone.fieldOfView = 60;
        cone.range = 6;
        return cone;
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

// The world drawn by SDL's software renderer over a grey window, read back a pixel at a time.
class LevelViewPixelsTest : public LevelViewTest {
  protected:
    LevelViewPixelsTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~LevelViewPixelsTest() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void Draw() {
        ASSERT_TRUE(renderer) << SDL_GetError();
        rt.RunFrame(0.02);
        const CanvasView canvas(1280, 720);
        world.Build(rt.Scenes(), rt.Time().time, canvas.windowSize());
        SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
        SDL_RenderClear(renderer);
        ASSERT_TRUE(view.Draw(renderer, world, canvas, {}));
    }
    // The window pixel over a ground point (x, z in metres).
    SDL_Color At(float x, float z) {
        const SDL_FPoint p = view.ToWindow({x, z});
        const SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
        Uint32 pixel = 0;
        SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_Color c{};
        SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    static bool Same(SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Two guards at (9, 10) and (11, 10): (8.5, 13) lies in the first cone only, (11.5, 13) in the
// second only, (10, 14) in both.
TEST_F(LevelViewPixelsTest, OverlappingConesTintTheGroundOnceAndASeenConeShowsOverACalmOne) {
    Cone({9, 0, 10});
    engine::ViewCone& second = Cone({11, 0, 10});
    Draw();
    const SDL_Color grey{128, 128, 128, 255}, calm = At(8.5f, 13), both = At(10, 14);
    EXPECT_FALSE(Same(calm, grey)) << "the cone is drawn";
    EXPECT_TRUE(Same(both, calm)) << "where two calm cones overlap the tint is one cone's";

    second.alerted = true;
    Draw();
    const SDL_Color seen = At(11.5f, 13);
    EXPECT_FALSE(Same(seen, calm)) << "a cone that has seen the player has its own colour";
    EXPECT_TRUE(Same(At(8.5f, 13), calm));
    EXPECT_TRUE(Same(At(10, 14), seen)) << "the seen cone shows where it overlaps a calm one";
}

TEST_F(LevelViewPixelsTest, AConesEdgeStandsOutFromItsInside) {
    Cone({9, 0, 10});
    Draw();
    const SDL_Color grey{128, 128, 128, 255}, inside = At(9, 15.5f);
    EXPECT_TRUE(Same(At(9, 16.5f), grey)) << "nothing is drawn beyond the cone's reach";
    // Straight ahead across the cone's far end, a pixel at a time.
    bool edge = false;
    for (float z = 15.9f; z <= 16.1f; z += 1.0f / 40) {
        const SDL_Color c = At(9, z);
        edge = edge || (!Same(c, inside) && !Same(c, grey));
    }
    EXPECT_TRUE(edge);
}

}  // namespace
}  // namespace app::window
