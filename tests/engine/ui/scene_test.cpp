/*
 * Writes a menu scene to a temporary folder, loads it through the runtime's scene list and checks
 * what the loader made of it. One test compares widget fields and resolved references with the
 * JSON text; the other operates the widgets through UiRouter and reads the calls that reached the
 * Recorder component named in the file's bindings. Both start from the same fixture, which has
 * already loaded the scene and run one frame.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "UiTestScene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRouter.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// Every widget field under its scene-file name, with references and bindings, as a menu scene
// writes them.
constexpr const char* kScene = R"({ "scene": "Menu", "objects": [
  { "name": "Recorder", "components": [ { "type": "Recorder" } ] },
  { "name": "Canvas",
    "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "position": [0,0], "size": [0,0] },
    "children": [
      { "name": "Title", "components": [ { "type": "Text", "text": "Cellblock", "fontSize": 32,
          "alignment": "UpperLeft", "fontStyle": "Bold", "color": [1,0,0,0.5], "raycastTarget": false } ] },
      { "name": "Bar",
        "rect": { "anchorMin": [0.5,0.5], "anchorMax": [0.5,0.5], "pivot": [0.5,0.5], "position": [0,-200], "size": [400,20] },
        "components": [ { "type": "Image", "sprite": null, "imageType": "Filled",
          "fillMethod": "Horizontal", "fillAmount": 0.4, "preserveAspect": true } ] },
      { "name": "Play",
        "rect": { "anchorMin": [0.5,0.5], "anchorMax": [0.5,0.5], "pivot": [0.5,0.5], "position": [-300,0], "size": [100,40] },
        "components": [
          { "type": "Image" },
          { "type": "Button", "interactable": true, "targetGraphic": { "ref": "Canvas/Play", "component": "Image" },
            "pressedColor": [0.5,0.5,0.5,1],
            "onClick": [ { "target": "Recorder", "component": "Recorder", "method": "Clicked", "arg": "play" } ] } ] },
      { "name": "Volume",
        "rect": { "anchorMin": [0.5,0.5], "anchorMax": [0.5,0.5], "pivot": [0.5,0.5], "position": [0,0], "size": [400,20] },
        "components": [ { "type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4,
            "fillRect": { "ref": "Canvas/Volume/Fill" },
            "onValueChanged": [ { "target": "Recorder", "component": "Recorder", "method": "Value" } ] } ],
        "children": [ { "name": "Fill",
            "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "position": [0,0], "size": [0,0] } } ] },
      { "name": "Music",
        "rect": { "anchorMin": [0.5,0.5], "anchorMax": [0.5,0.5], "pivot": [0.5,0.5], "position": [0,200], "size": [40,40] },
        "components": [ { "type": "Toggle", "isOn": false, "graphic": { "ref": "Canvas/Music/Check" },
            "onValueChanged": [ { "target": "Recorder", "component": "Recorder", "method": "Flag" } ] } ],
        "children": [ { "name": "Check", "components": [ { "type": "Image" } ] } ] } ] } ] })";

class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scene is loaded from it.
        std::ofstream(dir / "Menu.json") << kScene;
        engine::SetupEngine(rt);
        // Recorder is a type of the tests, not of the engine, so it has to be registered before
        // loading: the scene file names it as a component and as the target of its bindings.
        rt.Types().Component<uitest::Recorder>("Recorder");
        rt.Scenes().SetBuildList(dir.path(), {"Menu"});
        rt.Scenes().LoadScene("Menu");
        // One frame lets the loaded widgets start and lay themselves out before a test looks at
        // them.
        rt.RunFrame(1.0 / 60.0);
    }
    // The path must exist, because the result of FindPath is dereferenced unchecked. Paths start
    // at a root object, such as "Canvas/Play" or "Recorder".
    engine::GameObject& At(const char* path) { return *rt.Scenes().GetActiveScene()->FindPath(path); }

    // Declared before the runtime, so it is destroyed after it and the folder outlives everything
    // that reads from it.
    testsupport::TempDir dir;
    engine::Runtime rt{engine::RuntimeOptions{}};
};

TEST_F(SceneTest, ReadsEveryWidgetFromASceneFile) {
    // Content errors do not stop loading by themselves, so each is reported as a failure with its
    // own text, ahead of the field checks it may explain.
    for (const auto& error : rt.Content().Errors()) ADD_FAILURE() << error.ToString();
    ASSERT_EQ(rt.Scenes().GetActiveScene()->name(), "Menu");

    auto* title = At("Canvas/Title").GetComponent<engine::Text>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Cellblock");
    EXPECT_EQ(title->fontSize, 32);
    EXPECT_EQ(title->alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(title->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(title->color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(title->raycastTarget);

    auto* bar = At("Canvas/Bar").GetComponent<engine::Image>();
    ASSERT_TRUE(bar);
    // The file spells this field "imageType", since "type" already names the component.
    EXPECT_EQ(bar->type, engine::ImageType::Filled);
    EXPECT_EQ(bar->fillMethod, engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
    EXPECT_TRUE(bar->preserveAspect);

    auto* play = At("Canvas/Play").GetComponent<engine::Button>();
    ASSERT_TRUE(play);
    // Compares addresses: the reference must lead to the very Image on the button's own object,
    // not to an equal one.
    EXPECT_EQ(play->targetGraphic.Get(), At("Canvas/Play").GetComponent<engine::Image>());
    EXPECT_EQ(play->pressedColor, (engine::Color{0.5f, 0.5f, 0.5f, 1}));

    auto* volume = At("Canvas/Volume").GetComponent<engine::Slider>();
    ASSERT_TRUE(volume);
    EXPECT_FLOAT_EQ(volume->value(), 4);
    // The file gives Fill an anchorMax of 1, but the slider holds 4 in a range of 0 to 10 and so
    // moves it to 4 / 10 = 0.4.
    EXPECT_FLOAT_EQ(At("Canvas/Volume/Fill").rect()->anchorMax.x, 0.4f) << "laid out for the loaded value";

    auto* music = At("Canvas/Music").GetComponent<engine::Toggle>();
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->isOn());
    // The file says nothing about this image being disabled; the toggle does that because it loads
    // as off. Its reference names just the object, without a component, and still reaches the
    // Image.
    EXPECT_FALSE(At("Canvas/Music/Check").GetComponent<engine::Image>()->enabled()) << "off: no check mark";
}

TEST_F(SceneTest, BindingsFromTheFileReceiveWhatTheWidgetsSend) {
    auto& router = rt.Get<engine::UiRouter>();
    EXPECT_TRUE(router.PressButton("Canvas/Play"));
    // The slider takes whole numbers, so 6.7 is rounded to 7 before the binding hears of it.
    EXPECT_TRUE(router.SetSlider("Canvas/Volume", 6.7f));
    EXPECT_TRUE(router.SetToggle("Canvas/Music", true));
    auto* recorder = At("Recorder").GetComponent<uitest::Recorder>();
    // The click passes the "arg" written in the file, while the other two bindings have none and
    // receive the widget's new value. The list is exact, so it also shows that loading the value 4
    // and the off state called no binding.
    EXPECT_EQ(recorder->calls, (Calls{"click play", "value 7.000000", "flag on"}));
}

}  // namespace
