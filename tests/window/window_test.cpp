#include <gtest/gtest.h>

#include <limits>

#include "app/window/CanvasView.h"
#include "app/window/WindowRun.h"

namespace app::window {
namespace {

TEST(CanvasView, LetterboxesAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {1280, 720, 1, 0, 0},
        {640, 360, 0.5f, 0, 0},
        {1280, 1000, 1, 0, 140},           // taller: bars above and below
        {2000, 720, 1, 360, 0},            // wider: bars left and right
        {0, 0, 1.0f / 1280, 0, 0.21875f},  // a minimised window does not divide by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const CanvasView view(c.w, c.h);
        EXPECT_FLOAT_EQ(view.scale(), c.scale);
        EXPECT_NEAR(view.offsetX(), c.offsetX, 1e-3);
        EXPECT_NEAR(view.offsetY(), c.offsetY, 1e-3);
    }
    // The canvas's y points up, the window's down: a rectangle at the canvas bottom lands at the
    // window bottom, and a window point maps back to the canvas point it shows.
    const CanvasView view(1280, 1000);
    const ScreenRect r = view.ToScreen({10, 0, 100, 50});
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 140 + 720 - 50);
    EXPECT_FLOAT_EQ(r.w, 100);
    EXPECT_FLOAT_EQ(r.h, 50);
    const engine::Vector2 p = view.ToCanvas(10, 140 + 720 - 50);
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 50);
    EXPECT_GT(view.ToCanvas(5, 10).y, 720);  // on the top bar: above the canvas
}

TEST(SplitScreenshots, CutsAtScreenshotLinesKeepingLineNumbers) {
    std::vector<std::string> errors;
    const ScriptParts parts =
        SplitScreenshots("frames 1\nscreenshot menu   # the menu\nframes 2\nscreenshot end\n", "s", errors);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(parts.shots, (std::vector<std::string>{"menu", "end"}));
    ASSERT_EQ(parts.texts.size(), 3u);
    EXPECT_EQ(parts.texts[0], "frames 1\n\n\n\n");
    EXPECT_EQ(parts.texts[1], "\n\nframes 2\n\n");  // still on line 3
    EXPECT_EQ(parts.texts[2], "\n\n\n\n");
}

TEST(SplitScreenshots, RejectsBadNamesWithTheirLine) {
    for (const char* bad : {"screenshot", "screenshot a b", "screenshot ../escape", "screenshot x.png"}) {
        std::vector<std::string> errors;
        SplitScreenshots(std::string("frames 1\n") + bad + "\n", "s.script", errors);
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_EQ(errors[0].rfind("s.script:2: screenshot", 0), 0u) << errors[0];
    }
}

TEST(ClampFrameTime, KeepsFramesPositiveAndShort) {
    EXPECT_DOUBLE_EQ(ClampFrameTime(1.0 / 60), 1.0 / 60);
    EXPECT_DOUBLE_EQ(ClampFrameTime(5), kMaxFrameSeconds);
    EXPECT_GT(ClampFrameTime(0), 0);
    EXPECT_GT(ClampFrameTime(-1), 0);
    EXPECT_GT(ClampFrameTime(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace app::window
