// The script commands beyond frames, waits and clicks: widgets set by path, checks on what the screen
// shows, and player control, which must fail with the line when there is nothing to control.
#include <gtest/gtest.h>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/HeadlessScript.h"
#include "app/ScriptRunner.h"
#include "app/support/AppTestSupport.h"
#include "app/support/ScriptHost.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using app::script::ParseScript;

// Reads one command from each line, so the command at index n comes from line n + 1.
TEST(HeadlessScriptCommands, ParsesWidgetCheckAndPlayerCommands) {
    std::vector<std::string> errors;
    auto script = ParseScript(
        "slide \"UGUI Root/Volume\" -0.25\n"
        "toggle \"UGUI Root/Help\" off\n"
        "wait-screen MAIN_MENU\n"
        "wait-screen LOADING 5\n"
        "expect-screen GAME_OVER\n"
        "expect-text \"UGUI Root/Coins\" \"1 coin\"\n"
        "expect-active \"UGUI Root/Popup\" false\n"
        "input move 0.5 -1 2\n"
        "input interact\n"
        "input fire\n"
        "goto \"Pickups/CellKeyA\"\n"
        "goto \"Triggers/Exit\" 90\n"
        "screenshot menu\n"
        "wait-online\n"
        "wait-online 2.5\n",
        "s.txt", errors);
    // The message is put together only when the check fails, and then the list has a first error
    // to show.
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Must end the test on a mismatch, as the lines below index up to 14 without a check.
    ASSERT_EQ(script.commands.size(), 15u);
    using namespace app::script;
    const auto& c = script.commands;
    // Getting the action by its type throws if the line was parsed as another command, so each of
    // these lines checks the kind of command as well as its value.
    EXPECT_FLOAT_EQ(std::get<Slide>(c[0].action).value, -0.25f);
    EXPECT_FALSE(std::get<SetToggle>(c[1].action).on);
    // No time-out was written on this line: 30 s is the default, as it is for wait-online further
    // down.
    EXPECT_DOUBLE_EQ(std::get<WaitScreen>(c[2].action).timeout, 30);
    EXPECT_EQ(std::get<WaitScreen>(c[3].action).state, "LOADING");
    EXPECT_DOUBLE_EQ(std::get<WaitScreen>(c[3].action).timeout, 5);
    EXPECT_EQ(std::get<ExpectScreen>(c[4].action).state, "GAME_OVER");
    EXPECT_EQ(std::get<ExpectText>(c[5].action).text, "1 coin");
    EXPECT_FALSE(std::get<ExpectActive>(c[6].action).active);
    // The two axes are x and z, followed by a duration in seconds; -1 is the lowest axis value
    // allowed.
    const auto& move = std::get<InputMove>(c[7].action);
    EXPECT_FLOAT_EQ(move.x, 0.5f);
    EXPECT_FLOAT_EQ(move.z, -1);
    EXPECT_DOUBLE_EQ(move.seconds, 2);
    EXPECT_TRUE(std::holds_alternative<InputInteract>(c[8].action));
    EXPECT_TRUE(std::holds_alternative<InputFire>(c[9].action));
    EXPECT_EQ(std::get<Goto>(c[10].action).name, "Pickups/CellKeyA");
    EXPECT_DOUBLE_EQ(std::get<Goto>(c[11].action).timeout, 90);
    EXPECT_EQ(std::get<Screenshot>(c[12].action).name, "menu");
    EXPECT_DOUBLE_EQ(std::get<WaitOnline>(c[13].action).timeout, 30);
    EXPECT_DOUBLE_EQ(std::get<WaitOnline>(c[14].action).timeout, 2.5);
}

// Gives each command at least one wrong line and expects one error for each, in the order of the
// lines. A wrong number of words or an unknown keyword is answered with the command's usage, as
// for "toggle" with "maybe". A number that is missing its form or range is answered with what was
// found, as for "slide" with "loud".
TEST(HeadlessScriptCommands, BadLinesSayWhatWasExpected) {
    std::vector<std::string> errors;
    ParseScript(
        "slide \"A\"\n"
        "slide \"A\" loud\n"
        "toggle \"A\" maybe\n"
        "wait-screen\n"
        "wait-screen MAIN_MENU -1\n"
        "expect-screen\n"
        "expect-text \"A\"\n"
        "expect-active \"A\" yes\n"
        "input\n"
        "input move 2 0 1\n"
        "input move 0 1 later\n"
        "input jump\n"
        "goto\n"
        "goto \"A\" 0\n"
        "screenshot\n"
        "wait-online 0\n"
        "wait-online 1 2\n",
        "bad.txt", errors);
    const std::vector<std::string> expected{
        "bad.txt:1: expected: slide \"PATH\" VALUE",
        "bad.txt:2: slide: expected a number, found 'loud'",
        "bad.txt:3: expected: toggle \"PATH\" on|off",
        "bad.txt:4: expected: wait-screen STATE [TIMEOUT]",
        "bad.txt:5: wait-screen: expected a time-out in seconds, found '-1'",
        "bad.txt:6: expected: expect-screen STATE",
        "bad.txt:7: expected: expect-text \"PATH\" \"TEXT\"",
        "bad.txt:8: expected: expect-active \"PATH\" true|false",
        "bad.txt:9: expected: input move X Z SECONDS | input interact | input fire",
        "bad.txt:10: input move: expected axes from -1 to 1, found '2' '0'",
        "bad.txt:11: input move: expected a number of seconds, found 'later'",
        "bad.txt:12: expected: input move X Z SECONDS | input interact | input fire",
        "bad.txt:13: expected: goto \"OBJECT NAME\" [TIMEOUT]",
        "bad.txt:14: goto: expected a time-out in seconds, found '0'",
        "bad.txt:15: expected: screenshot NAME",
        "bad.txt:16: wait-online: expected a time-out in seconds, found '0'",
        "bad.txt:17: expected: wait-online [TIMEOUT]",
    };
    EXPECT_EQ(errors, expected);
}

// A booted host over a small content folder with a few widgets built in code.
class ScriptCommandsTest : public ::testing::Test, protected app::test::ScriptHost {
  protected:
    using ScriptHost::Run;  // not testing::Test::Run
    // Adds the widgets straight after the boot, which already leaves an active scene to put them
    // in. The paths used in the scripts come from the names given here, under "UGUI Root".
    void SetUp() override {
        app::test::WriteContent(dir.path(), {"Boot", "Menu"});
        app::HostOptions options;
        options.contentDir = dir.path();
        options.seed = 1;
        ASSERT_TRUE(host.Boot(std::move(options)));
        engine::GameObject& root = host.runtime().Scenes().GetActiveScene()->CreateObject("UGUI Root");
        slider = &Child(root, "Volume").AddComponent<engine::Slider>();
        toggle = &Child(root, "Help").AddComponent<engine::Toggle>();
        text = &Child(root, "Coins").AddComponent<engine::Text>();
        text->text = "12";
        text->raycastTarget = false;  // spans the canvas: it would cover the widgets
        popup = &Child(root, "Popup");
        // Hidden but still in the scene: the tests need an object that can be found by its path
        // and is inactive.
        popup->SetActive(false);
    }

    // The parent takes ownership of the new object; the caller gets a reference to it.
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return parent.AddChild(std::make_unique<engine::GameObject>(name));
    }

    app::test::TempDir dir;
    // These only point at widgets that belong to objects in the Boot scene, so they are of use
    // only as long as that scene stays loaded.
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* popup = nullptr;
};

TEST_F(ScriptCommandsTest, SlideAndToggleSetTheWidgetsOrSayWhyNot) {
    EXPECT_EQ(Run("slide \"UGUI Root/Volume\" 0.75\ntoggle \"UGUI Root/Help\" off\n"), std::nullopt);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FALSE(toggle->isOn());

    // From here on the commands must fail, first on a widget that takes no input and then on an
    // object of the wrong kind.
    slider->interactable = false;
    EXPECT_EQ(
        Run("frames 1\nslide \"UGUI Root/Volume\" 0.1\n"),
        "t.txt:2: slide \"UGUI Root/Volume\" 0.1: \"UGUI Root/Volume\": its Slider is not interactable");
    // Still the value from the first script: a refused command leaves the slider as it was.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(Run("toggle \"UGUI Root/Coins\" on\n"),
              "t.txt:1: toggle \"UGUI Root/Coins\" on: \"UGUI Root/Coins\": has no Toggle");
}

TEST_F(ScriptCommandsTest, ExpectationsCompareWhatTheScreenShows) {
    // The popup passes as inactive, so a path also finds an object that is switched off.
    EXPECT_EQ(Run("expect-text \"UGUI Root/Coins\" \"12\"\n"
                  "expect-active \"UGUI Root/Volume\" true\n"
                  "expect-active \"UGUI Root/Popup\" false\n"),
              std::nullopt);

    struct Case {
        std::string line;
        std::string failure;
    };
    // Each entry holds a command and only the last part of its message. Asking "Nothing" for an
    // empty text must still fail, since a missing object is not the same as one with no text.
    // Without a state machine, expect-screen fails at once, while wait-screen first lets its 0.1 s
    // run out and then gives the same reason.
    const std::vector<Case> cases{
        {"expect-text \"UGUI Root/Coins\" \"13\"", "expected \"13\", the text reads \"12\""},
        {"expect-text \"UGUI Root/Volume\" \"13\"", "\"UGUI Root/Volume\": has no Text"},
        {"expect-text \"UGUI Root/Nothing\" \"\"", "\"UGUI Root/Nothing\": no such object"},
        {"expect-active \"UGUI Root/Popup\" true",
         "expected \"UGUI Root/Popup\" active in the hierarchy, it is inactive"},
        {"expect-active \"UGUI Root/Coins\" false",
         "expected \"UGUI Root/Coins\" inactive in the hierarchy, it is active"},
        // A mistyped path must not pass for a hidden object.
        {"expect-active \"UGUI Root/Popop\" false", "\"UGUI Root/Popop\": no such object"},
        // The small content has no menu and so no screen state machine.
        {"expect-screen MAIN_MENU", "there is no GameManager"},
        {"wait-screen MAIN_MENU 0.1", "timed out after 0.1 s; there is no GameManager"},
    };
    for (const Case& c : cases) {
        // The full message is the script name and line, the command exactly as written with its
        // quotes, then the reason.
        EXPECT_EQ(Run(c.line + "\n"), "t.txt:1: " + c.line + ": " + c.failure);
    }
}

// Shows how a script fares where its surroundings lack something: player control fails, a
// screenshot does not.
TEST_F(ScriptCommandsTest, PlayerCommandsFailWithoutAPlayerAndScreenshotsAreSkipped) {
    // The loop variable is a string, not a bare literal, so that it can be joined with + below.
    // For goto too, the message speaks of the missing player and not of the target.
    for (const std::string line : {"input move 1 0 0.5", "input interact", "input fire", "goto \"Popup\""}) {
        EXPECT_EQ(Run(line + "\n"), "t.txt:1: " + line + ": there is no player in the loaded scenes");
    }
    // The script has to get past the screenshot and run the frame after it; an empty result means
    // that no command failed.
    EXPECT_EQ(Run("screenshot menu\nframes 1\n"), std::nullopt);
}

}  // namespace
