/*
 * Checks the fade multiplier that a graphic keeps apart from its own colour, stepping frames of
 * 1/60 s. Fades can follow real time or game time, so the runtime's time scale is set to 0 to tell
 * them apart.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/media/Graphic.h"

namespace {

class Overlay : public engine::Graphic {};

class GraphicTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60.0);
    }
    engine::Runtime rt{engine::RuntimeOptions{}};
    Overlay& overlay = rt.Scenes().CreateScene("Test").CreateObject("Fade").AddComponent<Overlay>();
};

TEST_F(GraphicTest, CrossFadeRunsInRealTimeWhilePaused) {
    overlay.color.a = 0.5f;
    rt.Time().timeScale = 0;
    overlay.CrossFadeAlpha(0, 0.25f, true);
    Frames(7);
    EXPECT_TRUE(overlay.IsFading());
    EXPECT_NEAR(overlay.FadeAlpha(), 1 - 7 / 15.0, 1e-5);
    Frames(8);
    EXPECT_FALSE(overlay.IsFading()) << "15 frames of 1/60 s are the 0.25 s asked for";
    EXPECT_FLOAT_EQ(overlay.FadeAlpha(), 0);
    EXPECT_FLOAT_EQ(overlay.color.a, 0.5f) << "the colour's own alpha is untouched";

    overlay.CrossFadeAlpha(1, 0.5f, false);
    Frames(60);
    EXPECT_FLOAT_EQ(overlay.FadeAlpha(), 0) << "a game-time fade waits while paused";
    rt.Time().timeScale = 1;
    Frames(15);
    // Halfway through the 0.5 s fade the multiplier is 0.5, and the colour's alpha of 0.5 halves
    // it again to 0.25.
    EXPECT_NEAR(overlay.DrawnAlpha(), 0.5f * 0.5f, 1e-5);
}

TEST_F(GraphicTest, NewFadeStartsFromWhereTheLastOneStands) {
    overlay.CrossFadeAlpha(0, 1, true);
    Frames(30);
    overlay.CrossFadeAlpha(1, 1, true);
    EXPECT_NEAR(overlay.FadeAlpha(), 0.5f, 1e-5);
    Frames(30);
    // Half of the way from 0.5 to 1; a fade restarted from 0 would stand at 0.5.
    EXPECT_NEAR(overlay.FadeAlpha(), 0.75f, 1e-5);
    overlay.CrossFadeAlpha(0.2f, 0, true);
    EXPECT_FLOAT_EQ(overlay.FadeAlpha(), 0.2f) << "no duration: at once";
}

}  // namespace
