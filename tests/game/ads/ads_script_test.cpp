// The headless script commands the ads and dialogs add (dialog-reply, reachability, ad-close,
// expect-banners): how
// they parse, and what they do to a booted game.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/HeadlessScript.h"
#include "app/ScriptRunner.h"
#include "app/support/ScriptHost.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DialogManager.h"
#include "packages/ads_sdk/AdsSdk.h"
#include "packages/dialogs/NativeDialogs.h"

namespace {

using app::script::ParseScript;

// Covers the good and the bad form of each command. Both parses append to the same error list,
// which the first must leave empty for the second comparison to hold.
TEST(AdsScriptCommands, ParseWithTheirArgumentsOrSayWhatWasExpected) {
    std::vector<std::string> errors;
    auto script = ParseScript(
        "dialog-reply \"Yes\"\n"
        "dialog-reply \"Send\" \"more guards\"\n"
        "reachability off\n"
        "reachability on\n"
        "ad-close\n"
        "expect-banners 2\n",
        "ok.script", errors);
    // The front of the list is read just when the assertion fails, and then there is at least one
    // error.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(script.commands.size(), 6u);
    // The action is a variant, and std::get throws if the command was parsed as another kind, so
    // the kind is checked along with the values.
    const auto yes = std::get<app::script::DialogReply>(script.commands[0].action);
    EXPECT_EQ(yes.label, "Yes");
    // A missing text is nullopt, which keeps it distinct from an empty text given in quotes.
    EXPECT_EQ(yes.text, std::nullopt);
    const auto send = std::get<app::script::DialogReply>(script.commands[1].action);
    EXPECT_EQ(send.label, "Send");
    EXPECT_EQ(send.text, "more guards");
    EXPECT_FALSE(std::get<app::script::SetReachability>(script.commands[2].action).reachable);
    EXPECT_TRUE(std::get<app::script::SetReachability>(script.commands[3].action).reachable);
    EXPECT_TRUE(std::holds_alternative<app::script::AdClose>(script.commands[4].action));
    EXPECT_EQ(std::get<app::script::ExpectBanners>(script.commands[5].action).count, 2);

    // Each line is wrong in its own way: too few arguments, too many, or an unsuitable word. A bad
    // line must not end the parse, so six lines give six errors in order.
    ParseScript(
        "dialog-reply\n"
        "dialog-reply \"Send\" \"a\" \"b\"\n"
        "reachability\n"
        "reachability maybe\n"
        "ad-close now\n"
        "expect-banners two\n",
        "bad.script", errors);
    const std::vector<std::string> expected{
        "bad.script:1: expected: dialog-reply \"LABEL\" [\"TEXT\"]",
        "bad.script:2: expected: dialog-reply \"LABEL\" [\"TEXT\"]",
        "bad.script:3: expected: reachability on|off",
        "bad.script:4: expected: reachability on|off",
        "bad.script:5: expected: ad-close",
        "bad.script:6: expect-banners: expected a whole number of banners, found 'two'",
    };
    EXPECT_EQ(errors, expected);
}

// A host booted over a scene holding the AdsManager and the DialogManager, with a quick ad network.
class AdsScriptRunTest : public ::testing::Test, protected app::test::ScriptHost {
  protected:
    using ScriptHost::Run;  // not testing::Test::Run
    // This name is the prefix of the failure messages below, as in "t.script:2:".
    AdsScriptRunTest() : ScriptHost("t.script") {}
    void SetUp() override {
        // The console level is static and outlives the fixture, so TearDown sets it back to Info
        // for the tests that follow.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        app::HostOptions options;
        options.contentDir = std::filesystem::path(CELLBLOCK_SOURCE_DIR) / "tests/game/ads/fixtures";
        options.seed = 1;
        // The first entry spells out std::pair so that the list's element type can be deduced; the
        // braced entries after it convert to that type. With a load latency of 1 second, no ad is
        // ready in the first frames.
        for (const auto& [key, value] : {std::pair{"BANNER_ID", "b"},
                                         {"BIG_BANNER_ID", "bb"},
                                         {"FULLSCREEN_ID", "f"},
                                         {"OPEN_ADS_ID", "o"},
                                         {"ADS_LOAD_LATENCY_S", "1"},
                                         {"ADS_SHOW_SECONDS", "2"}}) {
            options.settings.Set(key, value);
        }
        ASSERT_TRUE(host.Boot(std::move(options)));
    }
    void TearDown() override { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }

    pkg::ads_sdk::AdsSdk& sdk() { return host.runtime().Get<pkg::ads_sdk::AdsSdk>(); }
};

// Run gives nullopt when the whole script passes, otherwise the message of the line that failed.
// The game carries on between calls, while line numbers start again at 1 with each script.
TEST_F(AdsScriptRunTest, AdCloseClosesTheFullScreenAdOrFailsWhenNoneIsUp) {
    EXPECT_EQ(Run("frames 1\nad-close\n"),
              "t.script:2: ad-close: no full-screen ad is open, or it is already closing");
    // Just over the 1 second load latency, so the app-open ad has arrived and opened.
    ASSERT_EQ(Run("wait 1.1\n"), std::nullopt);
    ASSERT_TRUE(sdk().Screen().fullScreen) << "the app-open ad is up";
    // The banners are off the screen while the full-screen ad is up, hence 0 found.
    EXPECT_EQ(Run("expect-banners 1\n"),
              "t.script:1: expect-banners 1: expected 1 banner(s) on screen, found 0");
    // The frames between closing and counting let the close finish and the game put its two
    // banners back.
    EXPECT_EQ(Run("ad-close\nframes 2\nexpect-banners 2\n"), std::nullopt)
        << "the banners are back once it is closed";
    EXPECT_FALSE(sdk().Screen().fullScreen);
    // The game's own flag is checked beside the SDK's screen, to show that the manager heard of
    // the close.
    EXPECT_FALSE(AdsManager::Instance()->isShowingAppOpenAd);
}

TEST_F(AdsScriptRunTest, DialogReplyAnswersTheOpenDialogAndItsChainGoesOn) {
    EXPECT_EQ(Run("dialog-reply \"Yes\"\n"), "t.script:1: dialog-reply \"Yes\": no dialog is open");
    DialogManager& dialogs = *DialogManager::Instance();
    dialogs.DisplayLikeGameDialogs();
    // A label the dialog lacks fails the command but leaves the dialog open, so the next script
    // can still answer it.
    EXPECT_EQ(
        Run("dialog-reply \"Maybe\"\n"),
        "t.script:1: dialog-reply \"Maybe\": the open dialog (\" Do you like this game ?\") has no button "
        "\"Maybe\"; its buttons: \"Yes\", \"No\"");
    // The three replies answer three dialogs in turn: the question, the suggestion prompt and the
    // thanks. No frames are needed between them, because each answer opens the next dialog at
    // once.
    EXPECT_EQ(Run("dialog-reply \"No\"\ndialog-reply \"Send\" \"fewer guards\"\ndialog-reply \"Close\"\n"),
              std::nullopt);
    EXPECT_EQ(dialogs.IsReviewPlaced, 1);
    EXPECT_EQ(dialogs.ReviewProcessCanceled, 1);
    EXPECT_EQ(host.runtime().Get<pkg::dialogs::NativeDialogs>().Open(), nullptr);
}

// The command knows just on and off, while the engine reports a kind of network; on stands for a
// local area network.
TEST_F(AdsScriptRunTest, ReachabilitySetsWhatThePlatformReports) {
    auto& reachability = host.runtime().Get<engine::Reachability>();
    EXPECT_EQ(Run("reachability off\n"), std::nullopt);
    EXPECT_FALSE(reachability.IsReachable());
    EXPECT_EQ(Run("reachability on\n"), std::nullopt);
    EXPECT_EQ(reachability.Status(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
