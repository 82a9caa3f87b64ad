/*
 * Drives engine::UiRouter in a small canvas scene through its two entrances: calls that name a
 * widget by its path, and pointer input fed in frame by frame. Widgets are bound to a recorder in
 * the scene, so a test acts, then takes the recorded calls and compares them with the exact
 * strings expected. Taking the calls also empties the record, which lets one test check several
 * phases in turn. Refusals are checked through the status and message the router returns, together
 * with the absence of recorded calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRouter.h"

namespace {

using Calls = std::vector<std::string>;
using engine::PressStatus;
using uitest::UiScene;

class RouterTest : public ::testing::Test {
  protected:
    // The button is 100 by 40, placed by its offset from the canvas centre, and records "click
    // <name>". Without a parent it lands directly under the canvas, hence paths such as
    // "Canvas/Ok".
    engine::Button& AddButton(const std::string& name, engine::Vector2 position,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& object = ui.Add(name, UiScene::Centered(position, {100, 40}), parent);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.onClick.bindings.push_back(ui.Bind("Clicked", name));
        return button;
    }
    // Runs one step of 1/60 s with a single pointer state. Going down, dragging and letting go are
    // changes between frames, so each needs a call of its own.
    void Frame(bool held, engine::Vector2 at) {
        engine::InputFrame input;
        input.pointerHeld[0] = held;
        input.pointerPosition = at;
        ui.rt.RunFrame(1.0 / 60.0, input);
    }
    engine::UiRouter& router() { return ui.rt.Get<engine::UiRouter>(); }

    UiScene ui;
};

TEST_F(RouterTest, PressByPathSaysWhyItCouldNotBeDone) {
    // Ok's label is an image stretched over the whole button, so it would count as a cover if
    // children were not exempt.
    engine::Button& ok = AddButton("Ok", {0, 0});
    ui.Add("Label", UiScene::Stretch(), &ok.gameObject()).AddComponent<engine::Image>();
    AddButton("Locked", {0, 100}).interactable = false;
    AddButton("Off", {0, -100}).SetEnabled(false);
    engine::GameObject& hidden = ui.Add("Hidden", UiScene::Stretch());
    AddButton("Inner", {0, 0}, &hidden);
    hidden.SetActive(false);
    ui.Add("Plain", UiScene::Stretch());
    AddButton("Under", {300, 0});
    // Shade is added after Under and spans offsets 200 to 400, over Under's 250 to 350, so it lies
    // on top of the whole button.
    ui.Add("Shade", UiScene::Centered({300, 0}, {200, 200})).AddComponent<engine::Image>();

    struct Case {
        const char* path;
        PressStatus status;
        const char* message;
    };
    // Both spellings of the path to Ok, with and without a leading slash, must work, which
    // accounts for the two clicks expected after the loop.
    const Case cases[] = {
        {"Canvas/Ok", PressStatus::Done, ""},
        {"/Canvas/Ok", PressStatus::Done, ""},
        {"Canvas/Missing", PressStatus::NoSuchObject, "\"Canvas/Missing\": no such object"},
        {"", PressStatus::NoSuchObject, "\"\": no such object"},
        {"Canvas/Hidden/Inner", PressStatus::InactiveInHierarchy,
         "\"Canvas/Hidden/Inner\": inactive in the hierarchy"},
        {"Canvas/Plain", PressStatus::NoWidget, "\"Canvas/Plain\": has no Button"},
        {"Canvas/Off", PressStatus::Disabled, "\"Canvas/Off\": its Button is disabled"},
        {"Canvas/Locked", PressStatus::NotInteractable, "\"Canvas/Locked\": its Button is not interactable"},
        {"Canvas/Under", PressStatus::Covered, "\"Canvas/Under\": covered by \"Canvas/Shade\""},
    };
    for (const Case& c : cases) {
        const engine::PressResult result = router().PressButton(c.path);
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.message, c.message) << c.path;
    }
    EXPECT_EQ(ui.TakeCalls(), (Calls{"click Ok", "click Ok"}))
        << "only the pressable button ran its bindings; its own label does not cover it";
}

TEST_F(RouterTest, SetsSlidersAndTogglesByPath) {
    auto& slider = ui.Add("Volume", UiScene::Centered({0, 0}, {400, 20})).AddComponent<engine::Slider>();
    slider.onValueChanged.bindings.push_back(ui.Bind("Value"));
    auto& toggle = ui.Add("Music", UiScene::Centered({0, 100}, {40, 40})).AddComponent<engine::Toggle>();
    toggle.onValueChanged.bindings.push_back(ui.Bind("Flag"));

    EXPECT_TRUE(router().SetSlider("Canvas/Volume", 0.5f));
    EXPECT_TRUE(router().SetToggle("Canvas/Music", false));
    // The toggle starts on, so setting it to false is a change and is reported.
    EXPECT_EQ(ui.TakeCalls(), (Calls{"value 0.500000", "flag off"}));

    EXPECT_EQ(router().SetSlider("Canvas/Music", 1).message, "\"Canvas/Music\": has no Slider");
    EXPECT_EQ(router().SetToggle("Canvas/Volume", true).message, "\"Canvas/Volume\": has no Toggle");
    // NaN has to be refused explicitly, since it compares false with both limits and plain range
    // checks could let it through.
    EXPECT_EQ(router().SetSlider("Canvas/Volume", std::nanf("")).status, PressStatus::InvalidValue);
    toggle.interactable = false;
    EXPECT_EQ(router().SetToggle("Canvas/Music", true).status, PressStatus::NotInteractable);
    EXPECT_TRUE(ui.TakeCalls().empty());
    // Still off from the earlier SetToggle: the refused call changed nothing.
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(RouterTest, PointerPressAndReleaseOverTheSameButtonClicksIt) {
    // "Play" covers x 590..690 around the canvas centre, "Quit" sits 200 px to its right.
    engine::Button& play = AddButton("Play", {0, 0});
    AddButton("Quit", {200, 0});
    const engine::Vector2 onPlay{640, 360}, onQuit{840, 360}, nowhere{100, 100};

    Frame(false, onPlay);
    Frame(true, onPlay);
    EXPECT_TRUE(play.IsPressed());
    EXPECT_EQ(router().Pressed(), &play);
    // Holding for a second frame must not click again; the single click comes with the release.
    Frame(true, onPlay);
    Frame(false, onPlay);
    EXPECT_FALSE(play.IsPressed());
    EXPECT_EQ(ui.TakeCalls(), Calls{"click Play"});

    // The press is on Play but the release is at x 840, the middle of Quit, so neither button has
    // both halves of a click.
    Frame(true, onPlay);
    Frame(false, onQuit);  // slid off before releasing: no click on either
    Frame(true, nowhere);
    Frame(false, onPlay);  // released over a button it did not go down on
    EXPECT_TRUE(ui.TakeCalls().empty());

    play.interactable = false;
    Frame(true, onPlay);
    Frame(false, onPlay);
    EXPECT_TRUE(ui.TakeCalls().empty()) << "a non-interactable button ignores the pointer";
}

TEST_F(RouterTest, PointerDragsSlidersAndFlipsToggles) {
    // The slider spans x 440..840.
    engine::GameObject& object = ui.Add("Volume", UiScene::Centered({0, 0}, {400, 20}));
    object.AddComponent<engine::Image>();
    auto& slider = object.AddComponent<engine::Slider>();
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    slider.onValueChanged.bindings.push_back(ui.Bind("Value"));
    engine::GameObject& box = ui.Add("Music", UiScene::Centered({0, 200}, {40, 40}));
    box.AddComponent<engine::Image>();
    auto& toggle = box.AddComponent<engine::Toggle>();
    toggle.onValueChanged.bindings.push_back(ui.Bind("Flag"));

    // x 540 is 100 px into the 400 px track, a quarter, giving 25 of 100; x 740 gives 75, and x
    // 2000 is held at the maximum. The release adds no fourth call.
    Frame(true, {540, 360});
    Frame(true, {740, 365});
    Frame(true, {2000, 300});  // dragging past the end, off the slider, still drags it
    Frame(false, {2000, 300});
    EXPECT_FLOAT_EQ(slider.value(), 100);
    EXPECT_EQ(ui.TakeCalls(), (Calls{"value 25.000000", "value 75.000000", "value 100.000000"}));

    // The toggle sits 200 below the centre at y 360, so y 560 hits its middle.
    Frame(true, {640, 560});
    Frame(false, {640, 560});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(ui.TakeCalls(), Calls{"flag off"});
}

}  // namespace
