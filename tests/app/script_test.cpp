/*
 * Tests the script language in two steps: turning text into commands, and running those commands
 * against a booted host. The parser tests need no game and look at line numbers, quoting and error
 * texts. The runner tests boot a small content folder, run short scripts and compare the returned
 * failure, if any, with the frames the host has counted. Those counts are exact, so a change to
 * when a wait ends or a scene becomes active shows up here.
 */
#include <gtest/gtest.h>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/HeadlessScript.h"
#include "app/ScriptRunner.h"
#include "app/support/AppTestSupport.h"
#include "app/support/ScriptHost.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"

namespace {

using app::script::ParseScript;

// Eight lines give six commands, since the comment and the blank line yield none.
TEST(HeadlessScript, ParsesCommandsQuotesAndComments) {
    std::vector<std::string> errors;
    auto script = ParseScript(
        "# a smoke run\n"
        "\n"
        "frames 3   # settle\n"
        "wait 1.5\n"
        "wait-scene MainMenu\n"
        "wait-scene Level 12\n"
        "  expect-prefs Coins \"1 # not a comment\"\r\n"
        "click \"UGUI Root/Main Menu/Play \\\"Now\\\"\"\n",
        "smoke.txt", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(script.commands.size(), 6u);

    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[0].text, "frames 3");
    EXPECT_EQ(std::get<app::script::Frames>(script.commands[0].action).count, 3);
    EXPECT_DOUBLE_EQ(std::get<app::script::Wait>(script.commands[1].action).seconds, 1.5);
    auto menu = std::get<app::script::WaitScene>(script.commands[2].action);
    EXPECT_EQ(menu.name, "MainMenu");
    EXPECT_DOUBLE_EQ(menu.timeout, 30);
    EXPECT_DOUBLE_EQ(std::get<app::script::WaitScene>(script.commands[3].action).timeout, 12);
    auto prefs = std::get<app::script::ExpectPrefs>(script.commands[4].action);
    EXPECT_EQ(prefs.key, "Coins");
    // A # inside quotes is part of the word, and the carriage return that ends this line does not
    // get into the value.
    EXPECT_EQ(prefs.value, "1 # not a comment");
    EXPECT_EQ(script.commands[4].line, 7);
    EXPECT_EQ(std::get<app::script::Click>(script.commands[5].action).path,
              "UGUI Root/Main Menu/Play \"Now\"");
}

// Eleven of the twelve lines are wrong. The last is correct and must add no error, even after all
// those before it.
TEST(HeadlessScript, EveryBadLineIsReportedWithItsNumber) {
    std::vector<std::string> errors;
    ParseScript(
        "frames\n"
        "frames -2\n"
        "frames 2.5\n"
        "wait soon\n"
        "wait nan\n"
        "wait-scene\n"
        "wait-scene Level 0\n"
        "expect-prefs Coins\n"
        "click \"UGUI Root/Play\n"
        "click \"a\\n\"\n"
        "jump 3\n"
        "frames 1\n",
        "bad.txt", errors);
    const std::vector<std::string> expected{
        "bad.txt:1: expected: frames N",
        "bad.txt:2: frames: expected a whole number of frames, found '-2'",
        "bad.txt:3: frames: expected a whole number of frames, found '2.5'",
        "bad.txt:4: wait: expected a number of seconds, found 'soon'",
        "bad.txt:5: wait: expected a number of seconds, found 'nan'",
        "bad.txt:6: expected: wait-scene NAME [TIMEOUT]",
        "bad.txt:7: wait-scene: expected a time-out in seconds, found '0'",
        "bad.txt:8: expected: expect-prefs KEY VALUE",
        "bad.txt:9: a quoted word is not closed",
        "bad.txt:10: only \\\" and \\\\ may follow a backslash in a quoted word",
        "bad.txt:11: unknown command 'jump'",
    };
    EXPECT_EQ(errors, expected);
}

// A booted host over a small content folder, and a runner over it.
class ScriptRunnerTest : public ::testing::Test, protected app::test::ScriptHost {
  protected:
    using ScriptHost::Run;  // not testing::Test::Run
    // Runs no frame after the boot, so the tests can count the host's frames from 0.
    void SetUp() override {
        app::test::WriteContent(dir.path(), {"Boot", "Menu"});
        app::HostOptions options;
        options.contentDir = dir.path();
        options.seed = 1;
        ASSERT_TRUE(host.Boot(std::move(options)));
    }

    app::test::TempDir dir;
};

TEST_F(ScriptRunnerTest, FramesAndRealTimeWaits) {
    EXPECT_EQ(Run("frames 4\nwait 0.5\n"), std::nullopt);
    EXPECT_EQ(host.frameCount(), 34) << "180 frames of 1/60 s make 3 s; 30 make 0.5 s";

    host.runtime().Time().timeScale = 0;  // game time stands still; the script's waits are real time
    // 0.51 s is 30.6 frames of 1/60 s, so the wait takes 31, and 34 + 31 makes 65. "frames 0" adds
    // none.
    EXPECT_EQ(Run("wait 0.51\nframes 0\n"), std::nullopt);
    EXPECT_EQ(host.frameCount(), 65);
    // The game's clock still shows the 34 frames that ran before it was stopped.
    EXPECT_DOUBLE_EQ(host.runtime().Time().time, 34.0 / 60.0);
}

TEST_F(ScriptRunnerTest, WaitSceneSucceedsOnceTheSceneIsActive) {
    // The load is only asked for here. Boot stays active until the next frame, so the first script
    // passes without running one, and the second needs exactly one.
    host.runtime().Scenes().LoadScene("Menu");
    EXPECT_EQ(Run("wait-scene Boot 1\n"), std::nullopt);
    EXPECT_EQ(host.frameCount(), 0) << "Boot is active at once";
    EXPECT_EQ(Run("wait-scene Menu 1\n"), std::nullopt);
    EXPECT_EQ(host.frameCount(), 1);
    EXPECT_EQ(host.runtime().Scenes().GetActiveScene()->name(), "Menu");
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndStopTheScript) {
    EXPECT_EQ(Run("frames 1\n\nwait-scene Menu 0.5\nframes 100\n"),
              "t.txt:3: wait-scene Menu 0.5: timed out after 0.5 s; the active scene is 'Boot'");
    EXPECT_EQ(host.frameCount(), 31) << "nothing runs after the failing line";

    // A wait of 1 s needs 60 frames, more than a cap of 40 can give, so it is the wait and not the
    // 5 frames before it that fails.
    EXPECT_EQ(Run("frames 5\n# cap\nwait 1\n", 40),
              "t.txt:3: wait 1: the frame limit of 40 frames was reached");
    EXPECT_EQ(driver->framesRun(), 40);
    EXPECT_TRUE(host.QuitRequested()) << "the last frame the cap allows delivers the quit";
}

TEST_F(ScriptRunnerTest, AGameThatQuitRunsNoMoreCommands) {
    host.RequestQuit();
    // "frames 0" passes because it needs no frame. The quit stops the first command that does need
    // one.
    EXPECT_EQ(Run("frames 0\nframes 2\n"), "t.txt:2: frames 2: the game quit");
    EXPECT_EQ(host.frameCount(), 0);
}

TEST_F(ScriptRunnerTest, ExpectPrefsComparesTheStoredValueAsText) {
    auto& prefs = host.runtime().Get<engine::PrefsStore>();
    prefs.SetInt("Coins", 120);
    prefs.SetFloat("GameMusicVaue", 0.5f);
    prefs.SetFloat("Whole", 1.0f);
    prefs.SetString("Player", "Big Lou");
    // Numbers are compared in their shortest form: the stored 1.0 reads as "1", not "1.0".
    EXPECT_EQ(Run("expect-prefs Coins 120\nexpect-prefs GameMusicVaue 0.5\nexpect-prefs Whole 1\n"
                  "expect-prefs Player \"Big Lou\"\n"),
              std::nullopt);

    EXPECT_EQ(Run("expect-prefs Coins 121\n"),
              "t.txt:1: expect-prefs Coins 121: expected '121', the store holds '120'");
    // A key that was never set fails with its own message and is not taken for 0.
    EXPECT_EQ(Run("frames 1\nexpect-prefs Gems 0\n"),
              "t.txt:2: expect-prefs Gems 0: the store holds no value under 'Gems'");
}

// What a button's binding calls in the click test.
class PressCounter : public engine::Component {
  public:
    int presses = 0;
    void Count() { ++presses; }
    // The binding in the test finds the method by the name given here, so the two must agree.
    static void Reflect(engine::TypeBuilder<PressCounter>& t) { t.Method("Count", &PressCounter::Count); }
};

TEST_F(ScriptRunnerTest, ClickPressesTheButtonAtAPathOrSaysWhyNot) {
    // Registers the type first, as its description is needed below to look up "Count" for the
    // binding.
    const engine::TypeInfo& type = host.runtime().Types().Component<PressCounter>("PressCounter");
    engine::GameObject& root = host.runtime().Scenes().GetActiveScene()->CreateObject("UGUI Root");
    engine::GameObject& play = root.AddChild(std::make_unique<engine::GameObject>("Play"));
    auto& counter = play.AddComponent<PressCounter>();
    auto& button = play.AddComponent<engine::Button>();
    // Ties the button to the counter in code: the component to call and the method found on its
    // type.
    button.onClick.bindings.push_back({engine::Ref<engine::Component>(&counter),
                                       type.FindMethod("Count"),
                                       {},
                                       "UGUI Root/Play:PressCounter.Count"});

    // Two clicks with a frame between them must give two presses, so each click counts exactly
    // once.
    EXPECT_EQ(Run("click \"UGUI Root/Play\"\nframes 1\nclick \"UGUI Root/Play\"\n"), std::nullopt);
    EXPECT_EQ(counter.presses, 2);

    button.interactable = false;
    auto failure = Run("frames 1\nclick \"UGUI Root/Play\"\n");
    ASSERT_TRUE(failure);
    // Only the start of the message is compared; the wording of the reason is left open.
    EXPECT_TRUE(failure->starts_with("t.txt:2: click \"UGUI Root/Play\": \"UGUI Root/Play\": ")) << *failure;
    // The refused click has not reached the bound method.
    EXPECT_EQ(counter.presses, 2);
    failure = Run("click \"UGUI Root/Missing\"\n");
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->starts_with("t.txt:1: click \"UGUI Root/Missing\": ")) << *failure;
}

}  // namespace
