#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"

namespace {

using Calls = std::vector<std::string>;
using uitest::UiScene;

// Opens a panel when clicked, as a HUD button opening an overlay does.
class Opener : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;
    void Open() {
        if (auto* p = panel.Get()) p->SetActive(true);
    }
    static void Reflect(engine::TypeBuilder<Opener>& t) { t.Method("Open", &Opener::Open); }
};

class KeyShortcutTest : public ::testing::Test {
  protected:
    // The last test looks up the type info of Opener to bind its method by name, so the type is
    // registered before any test body runs.
    KeyShortcutTest() { ui.rt.Types().Component<Opener>("Opener"); }

    engine::Button& AddButton(const std::string& name, const std::string& key,
                              engine::GameObject* parent = nullptr, engine::Vector2 position = {0, 0}) {
        engine::GameObject& object = ui.Add(name, UiScene::Centered(position, {100, 40}), parent);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.onClick.bindings.push_back(ui.Bind("Clicked", name));
        object.AddComponent<engine::KeyShortcut>().button = key;
        return button;
    }
    void Frame(std::initializer_list<const char*> held = {}) {
        engine::InputFrame input;
        for (const char* b : held) input.buttonsHeld.insert(b);
        ui.rt.RunFrame(1.0 / 60.0, input);
    }

    UiScene ui;
};

TEST_F(KeyShortcutTest, ClicksOncePerPressAndNeverWhileHeld) {
    AddButton("Back", "Cancel");
    Frame();
    Frame({"Cancel"});
    Frame({"Cancel"});
    // Cancel stays down while Fire joins it. That is no new press of Cancel, so three held frames
    // still give one click.
    Frame({"Cancel", "Fire"});
    EXPECT_EQ(ui.TakeCalls(), Calls{"click Back"});
    Frame({"Fire"});
    EXPECT_TRUE(ui.TakeCalls().empty()) << "another button does not press it";
    Frame();
    Frame({"Cancel"});
    EXPECT_EQ(ui.TakeCalls(), Calls{"click Back"}) << "a second press clicks again";
}

TEST_F(KeyShortcutTest, IgnoresButtonsThatCannotBePressed) {
    engine::Button& locked = AddButton("Locked", "Cancel");
    locked.interactable = false;
    engine::Button& off = AddButton("Off", "Cancel", nullptr, {0, -100});
    off.SetEnabled(false);
    engine::GameObject& hidden = ui.Add("Hidden", UiScene::Stretch());
    AddButton("Inner", "Cancel", &hidden);
    hidden.SetActive(false);
    ui.Add("Plain", UiScene::Stretch()).AddComponent<engine::KeyShortcut>().button = "Cancel";
    Frame();
    Frame({"Cancel"});
    EXPECT_TRUE(ui.TakeCalls().empty());

    // Once pressable again, the next press reaches it.
    locked.interactable = true;
    Frame();
    Frame({"Cancel"});
    EXPECT_EQ(ui.TakeCalls(), Calls{"click Locked"});
}

TEST_F(KeyShortcutTest, OnePressReachesOnlyThePanelOpenedLast) {
    // A HUD button opens a panel whose own button answers the same key: one press opens the panel and
    // does not close it again in the same frame; the next press goes to the panel in front.
    engine::GameObject& panel = ui.Add("Panel", UiScene::Stretch());
    AddButton("Close", "Objectives", &panel);
    panel.SetActive(false);
    engine::Button& open = AddButton("Open", "Objectives", nullptr, {400, 300});
    auto& opener = open.gameObject().AddComponent<Opener>();
    opener.panel = &panel;
    const engine::TypeInfo* info = ui.rt.Types().Of<Opener>();
    open.onClick.bindings.push_back({&opener, info->FindMethod("Open"), {}, "Open:Opener.Open"});

    Frame();
    Frame({"Objectives"});
    EXPECT_EQ(ui.TakeCalls(), Calls{"click Open"});
    EXPECT_TRUE(panel.activeInHierarchy());
    Frame();
    Frame({"Objectives"});
    EXPECT_EQ(ui.TakeCalls(), Calls{"click Close"}) << "the HUD button behind the panel stays unpressed";
}

TEST_F(KeyShortcutTest, NeverReachesAButtonCoveredByWhatIsDrawnOverIt) {
    // A loading screen over the HUD: the key is as blocked as a click would be, until it goes.
    AddButton("Objectives", "Objectives", nullptr, {400, 300});
    engine::GameObject& loading = ui.Add("Loading", UiScene::Stretch());
    loading.AddComponent<engine::Image>();
    Frame();
    Frame({"Objectives"});
    EXPECT_TRUE(ui.TakeCalls().empty());
    loading.SetActive(false);
    Frame();
    Frame({"Objectives"});
    EXPECT_EQ(ui.TakeCalls(), Calls{"click Objectives"});
}

}  // namespace
