/*
 * Runs TweenPosition and TweenAlpha in a Runtime, stepped in frames of 1/60 s, and compares the
 * moved position or faded colour with the value worked out for that moment. Tweens are set up
 * while their object is inactive and begin when the object or the component is switched on, and
 * several tests depend on that order. Together the tests cover timing, the three styles, reversal,
 * reports at the end, and which graphics an alpha tween reaches. With the default linear course, a
 * 1-second slide from 0 to 10 moves by one sixth per frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Graphic.h"
#include "engine/media/InstallMedia.h"
#include "engine/media/Tweens.h"

namespace {

using engine::TweenPosition;
using engine::TweenStyle;
using engine::Vector3;

// Adds nothing to Graphic; it gives the alpha tests a component with a colour to read back.
class Label : public engine::Graphic {};

// Counts the calls an onFinished binding makes.
class Listener : public engine::Component {
  public:
    int calls = 0;
    void Done() { ++calls; }
    // Makes the method known by name, so that the binding test can look it up through the type
    // registry.
    static void Reflect(engine::TypeBuilder<Listener>& t) { t.Method("Done", &Listener::Done); }
};

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::InstallMedia(rt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60.0);
    }
    // A disabled 1-second tween from x = 0 to x = 10, enabled by the test as the game does.
    TweenPosition& Slide(TweenStyle style = TweenStyle::Once) {
        // The object stays inactive while the tween is configured, so the tween cannot start with
        // half of its settings.
        object.SetActive(false);
        auto& tween = object.AddComponent<TweenPosition>();
        // `from` and the duration are left at their defaults, and the numbers in the tests rest on
        // these being 0 and one second.
        tween.to = {10, 0, 0};
        tween.style = style;
        tween.ignoreTimeScale = false;
        // Has to come before the object is activated again, or the activation itself would start
        // the tween.
        tween.SetEnabled(false);
        object.SetActive(true);
        return tween;
    }
    float X() const { return object.transform().localPosition.x; }

    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& scene = rt.Scenes().CreateScene("Test");
    engine::GameObject& object = scene.CreateObject("Banner");
};

TEST_F(TweenTest, OncePlaysOverItsDurationThenDisablesAndReports) {
    TweenPosition& tween = Slide();
    // A place that is neither end of the slide, so that a tween writing its start value while
    // disabled would be noticed.
    object.transform().localPosition = {3, 0, 0};
    Frames(5);
    EXPECT_FLOAT_EQ(X(), 3) << "a disabled tween does nothing";

    int finished = 0;
    tween.finished = [&] { ++finished; };
    tween.SetEnabled(true);
    // No frame has run since SetEnabled, so the start value is written by enabling and not by the
    // next update.
    EXPECT_FLOAT_EQ(X(), 0) << "enabling starts it from `from`";
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 5);
    Frames(29);
    EXPECT_TRUE(tween.enabled());
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FALSE(tween.enabled()) << "60 frames of 1/60 s end a 1-second tween";
    EXPECT_EQ(finished, 1);
    // Another half second must neither start the tween again nor report a second time.
    Frames(30);
    EXPECT_EQ(finished, 1);

    tween.SetEnabled(true);
    EXPECT_FLOAT_EQ(X(), 0) << "re-enabling replays it from the beginning";
    Frames(60);
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, GameTimeWaitsWhilePausedButRealTimeRuns) {
    rt.Time().timeScale = 0;
    TweenPosition& game = Slide();
    game.SetEnabled(true);
    auto& realObject = scene.CreateObject("Real");
    realObject.SetActive(false);
    auto& real = realObject.AddComponent<TweenPosition>();
    real.to = {10, 0, 0};
    // Both tweens see the same frames; they differ in the clock they follow. This one ignores the
    // time scale of 0 and is halfway after 30 frames, while the other stays at its start.
    real.ignoreTimeScale = true;
    realObject.SetActive(true);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(realObject.transform().localPosition.x, 5);
    Frames(30);
    EXPECT_FALSE(real.enabled());
    EXPECT_TRUE(game.enabled());
}

TEST_F(TweenTest, DelayThenPingPongAndLoop) {
    TweenPosition& tween = Slide(TweenStyle::PingPong);
    tween.delay = 0.5f;
    tween.SetEnabled(true);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 0) << "still in its delay";
    // 45 frames are 0.75 s after the delay, which gives 7.5.
    Frames(45);
    EXPECT_NEAR(X(), 7.5f, 1e-4);
    // Now 1.25 s into the movement: it turned at 1 s and has come back for 0.25 s, which is 7.5
    // again. The position is the same as before, so the direction is checked separately.
    Frames(30);
    EXPECT_NEAR(X(), 7.5f, 1e-4) << "turned around at the end";
    EXPECT_FALSE(tween.playingForward());
    // At 2.5 s in all it reached 0 after two seconds and has gone forward for half a second, hence
    // 5.
    Frames(75);
    EXPECT_NEAR(X(), 5, 1e-4) << "back to the start and forward again";
    EXPECT_TRUE(tween.playingForward());
    EXPECT_TRUE(tween.enabled()) << "ping-pong never finishes";

    tween.style = TweenStyle::Loop;
    tween.delay = 0;
    // Switching off and on restarts the tween from the beginning with the new style and no delay.
    tween.SetEnabled(false);
    tween.SetEnabled(true);
    // 1.25 s is one full pass and a quarter of the next, hence 2.5.
    Frames(75);
    EXPECT_NEAR(X(), 2.5f, 1e-4) << "a loop wraps to the start";
}

TEST_F(TweenTest, PlayReverseAndBindings) {
    // The type must be registered before Of<Listener>() can find it below.
    rt.Types().Component<Listener>("Listener");
    auto& listener = scene.CreateObject("Listener").AddComponent<Listener>();
    TweenPosition& tween = Slide();
    engine::EventBinding binding;
    // The target and the looked-up method are joined by hand here, where a scene file would name
    // them as text.
    binding.target = &listener;
    binding.method = rt.Types().Of<Listener>()->FindMethod("Done");
    tween.onFinished.bindings.push_back(binding);

    // Also enables the tween, which Slide left disabled, since the frames that follow already move
    // it.
    tween.PlayReverse();
    EXPECT_FLOAT_EQ(X(), 10) << "a stopped tween played in reverse starts from `to`";
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 7.5f);
    tween.PlayForward();
    // From 7.5 the remaining quarter takes 15 frames. Arriving ends the tween, and the binding is
    // called once.
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 10) << "a running tween turns around where it stands";
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(TweenTest, AlphaFadesTheGraphicsBelowIt) {
    auto& panel = scene.CreateObject("Panel");
    panel.SetActive(false);
    auto& title = panel.AddChild(std::make_unique<engine::GameObject>("Title")).AddComponent<Label>();
    auto& hidden = panel.AddChild(std::make_unique<engine::GameObject>("Hint"));
    // An inactive child must still fade with its panel, so that it has the right alpha if it is
    // shown later.
    hidden.SetActive(false);
    auto& hint = hidden.AddComponent<Label>();
    auto& fade = panel.AddComponent<engine::TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.duration = 0.5f;
    panel.SetActive(true);
    EXPECT_FLOAT_EQ(title.color.a, 0);
    // 15 frames are 0.25 s, half of the 0.5 s duration, so both labels stand at 0.5.
    Frames(15);
    EXPECT_FLOAT_EQ(title.color.a, 0.5f);
    EXPECT_FLOAT_EQ(hint.color.a, 0.5f);

    auto& own = scene.CreateObject("Own");
    own.SetActive(false);
    auto& label = own.AddComponent<Label>();
    auto& child = own.AddChild(std::make_unique<engine::GameObject>("Child")).AddComponent<Label>();
    auto& onSelf = own.AddComponent<engine::TweenAlpha>();
    // A start value other than 0 or 1 shows whether the tween has touched a label: the one on its
    // own object takes 0.25 on activation, while the child keeps its 1.
    onSelf.from = 0.25f;
    own.SetActive(true);
    EXPECT_FLOAT_EQ(label.color.a, 0.25f);
    EXPECT_FLOAT_EQ(child.color.a, 1) << "a graphic on the tween's own object is its only target";
}

}  // namespace
