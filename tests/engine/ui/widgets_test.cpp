/*
 * Checks the widgets by calling them directly, without router, pointer or scene file. Tests that
 * care about events bind them to a recorder, change the widget and compare the recorded calls with
 * the widget's own state. Reading the calls with TakeCalls also empties the record, so each
 * comparison covers only what happened since the previous one. The slider tests share a fixture
 * with a fill and a handle, while the others build what they need in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using Calls = std::vector<std::string>;
using uitest::UiScene;

TEST(ButtonTest, PressRunsBindingsOnlyWhenActiveEnabledAndInteractable) {
    UiScene ui;
    engine::GameObject& object = ui.Add("Play", UiScene::Centered({0, 0}, {100, 40}));
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.bindings.push_back(ui.Bind("Clicked", std::string("play")));

    EXPECT_TRUE(button.Press());
    EXPECT_EQ(ui.TakeCalls(), Calls{"click play"});

    button.interactable = false;
    EXPECT_FALSE(button.Press());
    // Each condition is put back before the next one is broken, so every refusal has exactly one
    // cause.
    button.interactable = true;
    button.SetEnabled(false);
    EXPECT_FALSE(button.Press());
    button.SetEnabled(true);
    ui.canvas->SetActive(false);
    EXPECT_FALSE(button.Press()) << "inactive through its parent";
    EXPECT_TRUE(ui.TakeCalls().empty());
}

TEST(ButtonTest, TintFollowsState) {
    UiScene ui;
    engine::GameObject& object = ui.Add("Play", UiScene::Centered({0, 0}, {100, 40}));
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    EXPECT_EQ(button.targetGraphic.Get(), &image) << "the object's own graphic by default";
    EXPECT_EQ(button.CurrentTint(), button.normalColor);
    button.SetPressed(true);
    EXPECT_EQ(button.CurrentTint(), button.pressedColor);
    // The button is still pressed at this point, so the result shows that the disabled colour
    // takes precedence over the pressed one.
    button.interactable = false;
    EXPECT_EQ(button.CurrentTint(), button.disabledColor);
}

class SliderTest : public ::testing::Test {
  protected:
    // Runs after all members below are initialised, so the fill and handle objects exist when the
    // slider is pointed at them. The range of 0 to 10 makes the expected fractions easy to read: a
    // value of 2.5 is 0.25 of the way.
    SliderTest() {
        fill.AddComponent<engine::Image>();
        slider.minValue = 0;
        slider.maxValue = 10;
        slider.fillRect = &fill;
        slider.handleRect = &handle;
        slider.onValueChanged.bindings.push_back(ui.Bind("Value"));
    }
    UiScene ui;
    engine::GameObject& object = ui.Add("Volume", UiScene::Centered({0, 0}, {400, 20}));
    engine::GameObject& fill = ui.Add("Fill", UiScene::Stretch(), &object);
    engine::GameObject& area = ui.Add("Handle Area", UiScene::Stretch(), &object);
    // The handle sits inside an area of its own that covers the slider, so its anchors are
    // fractions of that area.
    engine::GameObject& handle = ui.Add("Handle", UiScene::Centered({0, 0}, {20, 20}), &area);
    engine::Slider& slider = object.AddComponent<engine::Slider>();
};

TEST_F(SliderTest, ClampsAndFiresOncePerChangeWithItsValue) {
    slider.SetValue(15);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    slider.SetValue(12);  // still the maximum: no change
    slider.SetValue(-3);
    slider.SetValue(2.5f);
    slider.SetValue(2.5f);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.value(), 2.5f) << "a value that is not a number is ignored";
    EXPECT_EQ(ui.TakeCalls(), (Calls{"value 10.000000", "value 0.000000", "value 2.500000"}));

    // The value changes just as with SetValue, but the bindings stay silent.
    slider.SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(slider.value(), 7);
    EXPECT_TRUE(ui.TakeCalls().empty());
}

TEST_F(SliderTest, WholeNumbersRoundAndARangeChangeReclamps) {
    slider.wholeNumbers = true;
    // Rounding comes before the comparison with the old value: 3.4 gives 3 and fires, 3.2 gives 3
    // again and is silent, 3.6 gives 4 and fires.
    slider.SetValue(3.4f);
    slider.SetValue(3.2f);  // rounds to the same 3
    slider.SetValue(3.6f);
    EXPECT_EQ(ui.TakeCalls(), (Calls{"value 3.000000", "value 4.000000"}));
    // The slider holds 4 here. Lowering the maximum is enough for value() to read 2, with no
    // SetValue in between.
    slider.maxValue = 2;
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

// The fill keeps its left anchor at 0 and stretches to the value, while both handle anchors move
// to 0.25 together, so the handle travels without changing its width.
TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider.SetValue(2.5f);
    EXPECT_FLOAT_EQ(fill.rect()->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(fill.rect()->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle.rect()->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(handle.rect()->anchorMax.x, 0.25f);

    auto* image = fill.GetComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    slider.SetValue(5);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f) << "a filled image fills instead of stretching";
    // Left over from the value 2.5: once the image is a filled one, the slider sets its fill
    // amount to 5 / 10 and leaves the anchors alone.
    EXPECT_FLOAT_EQ(fill.rect()->anchorMax.x, 0.25f);
}

// Bindings run in the order they were added, so each change records the flag and then the click.
// The second SetIsOn(false) changes nothing and records nothing, which leaves two pairs for three
// calls.
TEST(ToggleTest, FiresWithItsStateAndShowsTheCheckMarkWhenOn) {
    UiScene ui;
    engine::GameObject& object = ui.Add("Music", UiScene::Centered({0, 0}, {40, 40}));
    engine::GameObject& check = ui.Add("Checkmark", UiScene::Stretch(), &object);
    auto& mark = check.AddComponent<engine::Image>();
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.graphic = &mark;
    toggle.onValueChanged.bindings.push_back(ui.Bind("Flag"));
    toggle.onValueChanged.bindings.push_back(
        ui.Bind("Clicked", std::string("music")));  // a fixed argument wins

    ASSERT_TRUE(toggle.isOn());
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    EXPECT_FALSE(mark.enabled());
    toggle.SetIsOn(true);
    EXPECT_TRUE(mark.enabled());
    EXPECT_EQ(ui.TakeCalls(), (Calls{"flag off", "click music", "flag on", "click music"}));

    // Skips the bindings but still updates the check mark, so what is shown keeps matching the
    // state.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    EXPECT_TRUE(ui.TakeCalls().empty());
}

TEST(ImageTest, FillAmountStaysInRangeAndPreserveAspectFitsTheSprite) {
    UiScene ui;
    auto& image = ui.Add("Bar", UiScene::Stretch()).AddComponent<engine::Image>();
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
    // Not-a-number must not get into the fill amount, which stays at 0.
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);

    auto texture = std::make_shared<engine::Texture>(64, 32);
    image.sprite = engine::Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f});
    ASSERT_TRUE(image.sprite);
    const engine::Rect box{0, 0, 200, 200};
    EXPECT_EQ(image.DrawRect(box), box);
    image.preserveAspect = true;
    // The sprite is twice as wide as it is high. In a 200 by 200 box the width limits it, giving
    // 200 by 100 with 50 left free below and above.
    EXPECT_EQ(image.DrawRect(box), (engine::Rect{0, 50, 200, 100}));
    // Here the height of 100 is the limit, so the width is 200. Half of the spare 200 goes on the
    // left, which puts x at 10 + 100 = 110.
    EXPECT_EQ(image.DrawRect({10, 0, 400, 100}), (engine::Rect{110, 0, 200, 100}));
}

}  // namespace
