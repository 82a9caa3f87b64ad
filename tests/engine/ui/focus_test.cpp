// The controller's menu focus: moved by the "Focus" buttons to the nearest pressable widget that way,
// clicked by "Submit", stepping a focused slider with left and right, never on a widget a panel covers.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRouter.h"

namespace {

using Calls = std::vector<std::string>;
using uitest::UiScene;

// Drives the focus as a controller would, through whole frames of held buttons, and reads the
// outcome from the router and the Recorder. Each test gets its own UiScene, so no focus carries
// over.
class FocusTest : public ::testing::Test {
  protected:
    engine::Button& AddButton(const std::string& name, engine::Vector2 position) {
        engine::GameObject& object = ui.Add(name, UiScene::Centered(position, {100, 40}));
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        // A click is recorded as "click " plus the name, which tells the buttons apart in
        // TakeCalls.
        button.onClick.bindings.push_back(ui.Bind("Clicked", name));
        return button;
    }
    // A frame with `button` pressed, then one with it released.
    void Press(const char* button) {
        engine::InputFrame input;
        input.buttonsHeld.insert(button);
        ui.rt.RunFrame(1.0 / 60.0, input);
        // The empty frame ends the hold, so two calls in a row with the same button are two
        // presses.
        ui.rt.RunFrame(1.0 / 60.0, {});
    }
    std::string Focused() {
        engine::Selectable* s = ui.rt.Get<engine::UiRouter>().Focused();
        // The router gives null while nothing is focused, as before the first move.
        return s ? s->gameObject().name() : "";
    }

    UiScene ui;
};

// Positions count from the canvas centre with y upwards, so Play and Shop share the top row.
TEST_F(FocusTest, WalksToTheNearestWidgetEachWayAndSubmitClicksIt) {
    // Play      Shop
    // Settings
    //              Far
    AddButton("Play", {-200, 100});
    AddButton("Shop", {200, 100});
    auto& settings = AddButton("Settings", {-200, -50});
    AddButton("Far", {300, -80});
    Press("Submit");
    EXPECT_TRUE(ui.TakeCalls().empty()) << "nothing is focused until the player moves";
    Press("Focus Down");
    EXPECT_EQ(Focused(), "Play") << "the first move starts at the top left";
    Press("Focus Down");
    EXPECT_EQ(Focused(), "Settings");
    // From Settings, Far is 500 right and 30 down, Shop 400 right and 150 up. Shop's centre is
    // closer, so this checks that direction weighs in and not distance alone.
    Press("Focus Right");
    EXPECT_EQ(Focused(), "Far") << "Shop lies up as much as right; Far is more nearly right";
    Press("Focus Up");
    EXPECT_EQ(Focused(), "Shop");
    Press("Focus Up");
    EXPECT_EQ(Focused(), "Shop") << "nothing above: the focus stays";
    Press("Submit");
    EXPECT_EQ(ui.TakeCalls(), Calls{"click Shop"});

    settings.interactable = false;
    Press("Focus Left");
    EXPECT_EQ(Focused(), "Play") << "a widget that takes no presses is skipped";
}

TEST_F(FocusTest, LeftAndRightStepAFocusedSliderUpAndDownLeaveIt) {
    AddButton("Back", {0, 150});
    engine::GameObject& object = ui.Add("Volume", UiScene::Centered({0, 0}, {300, 30}));
    object.AddComponent<engine::Image>();
    auto& volume = object.AddComponent<engine::Slider>();
    volume.SetValueWithoutNotify(0.5f);
    // The first move focuses Back, the topmost widget; the second goes down to Volume.
    Press("Focus Down");
    Press("Focus Down");
    ASSERT_EQ(Focused(), "Volume");
    Press("Focus Right");
    EXPECT_FLOAT_EQ(volume.value(), 0.6f);
    // One step is 0.1 here, so six presses bring 0.6 to 0 and the last two must neither pass the
    // end nor move the focus away.
    for (int i = 0; i < 8; ++i) Press("Focus Left");
    EXPECT_FLOAT_EQ(volume.value(), 0) << "it stops at the end of its range";
    EXPECT_EQ(Focused(), "Volume");
    Press("Focus Up");
    EXPECT_EQ(Focused(), "Back");

    volume.minValue = 0;
    volume.maxValue = 5;
    volume.wholeNumbers = true;
    // The value is still 0 after the range change. A tenth of 0 to 5 would be 0.5, less than a
    // whole number, yet the step has to reach 1.
    Press("Focus Down");
    Press("Focus Right");
    EXPECT_EQ(volume.value(), 1) << "a whole-number slider moves at least one";
}

TEST_F(FocusTest, SkipsCoveredWidgetsAndDropsTheFocusWhenItsWidgetGoes) {
    AddButton("Under", {0, 0});
    // Added after Under, the panel draws over it. It reaches 100 above the centre, while Close
    // starts at 130 and stays uncovered.
    engine::GameObject& panel = ui.Add("Panel", UiScene::Centered({0, 0}, {400, 200}));
    panel.AddComponent<engine::Image>();
    auto& close = AddButton("Close", {0, 150});
    Press("Focus Down");
    EXPECT_EQ(Focused(), "Close");
    Press("Focus Down");
    EXPECT_EQ(Focused(), "Close") << "the button under the panel cannot be pressed, so not focused";

    // Hiding the focused widget must clear the focus by the end of the next frame, leaving Submit
    // nothing to click.
    close.gameObject().SetActive(false);
    ui.rt.RunFrame(1.0 / 60.0, {});
    EXPECT_EQ(Focused(), "");
    Press("Submit");
    EXPECT_TRUE(ui.TakeCalls().empty());
}

}  // namespace
