/*
 * Drives NativeDialogs inside a real Runtime with no frame ever run. A test shows a box, answers
 * it through Reply or Dismiss, and checks the DialogResult that reaches the callback before that
 * call returns. Both calls return no value on success and otherwise a sentence saying why the
 * answer was refused. Dialog lines from the runtime's trace are collected alongside, which shows
 * when a dialog really opened rather than merely joined the queue.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "packages/dialogs/NativeDialogs.h"

namespace {

using namespace pkg::dialogs;

class DialogsTest : public ::testing::Test {
  protected:
    DialogsTest() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // Other trace types are dropped, so the size checks on trace count opened dialogs alone.
        rt.GetTrace().SetObserver([this](const nlohmann::ordered_json& line) {
            if (line["type"] == "dialog") trace.push_back(line.dump());
        });
    }
    ~DialogsTest() override { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }

    // Collects every answer.
    DialogCallback Keep() {
        return [this](const DialogResult& r) { results.push_back(r); };
    }

    // Declaration order matters: rt is destroyed before trace and results, which its observer and
    // the callbacks write to, and it must exist before dialogs, whose initialiser adds the module
    // to it.
    std::vector<std::string> trace;
    std::vector<DialogResult> results;
    engine::Runtime rt{engine::RuntimeOptions{}};
    NativeDialogs& dialogs = rt.AddModule(std::make_unique<NativeDialogs>(rt));
};

TEST_F(DialogsTest, MessageBoxIsTracedExposedAndAnsweredByItsLabel) {
    dialogs.ShowMessageBox("", " Do you like this game ?", {"Yes", "No"}, true, Keep());
    ASSERT_EQ(trace.size(), 1u);
    // The comparison is on exact text, so field order counts too: ordered_json dumps keys in
    // insertion order. The message keeps its leading space, and the empty title adds no field.
    EXPECT_EQ(trace[0], R"({"frame":0,"time":0.0,"type":"dialog",)"
                        R"("message":" Do you like this game ?","buttons":["Yes","No"]})");
    const Dialog* open = dialogs.Open();
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->IsPrompt());
    EXPECT_TRUE(open->cancellable);
    EXPECT_EQ(open->buttons, (std::vector<std::string>{"Yes", "No"}));

    EXPECT_EQ(dialogs.Reply("No"), std::nullopt);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].dismissed);
    EXPECT_EQ(results[0].buttonIndex, 1);
    EXPECT_EQ(results[0].button, "No");
    EXPECT_EQ(dialogs.Open(), nullptr);
}

TEST_F(DialogsTest, RepliesThatCannotBeGivenSayWhyAndLeaveTheDialogOpen) {
    EXPECT_EQ(dialogs.Reply("Yes"), "no dialog is open");
    EXPECT_EQ(dialogs.Dismiss(), "no dialog is open");
    dialogs.ShowMessageBox("Review", "Rate us", {"Yes", "NO"}, false, Keep());
    struct Case {
        std::optional<std::string> got;
        std::string expected;
    };
    // A braced list is evaluated left to right, so these three calls run in this order against the
    // same dialog, and each must leave it open for the next. Labels match by case: "No" does not
    // answer "NO".
    const Case cases[] = {
        {dialogs.Reply("No"), R"(the open dialog ("Rate us") has no button "No"; its buttons: "Yes", "NO")"},
        {dialogs.Reply("Yes", "text"), R"(the open dialog ("Rate us") is a message box and takes no text)"},
        {dialogs.Dismiss(), R"(the open dialog ("Rate us") cannot be dismissed)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(dialogs.Open());
    EXPECT_EQ(dialogs.Reply("NO"), std::nullopt);
    EXPECT_EQ(results.at(0).button, "NO");
}

TEST_F(DialogsTest, CancellableDialogDismissedReportsNoButton) {
    dialogs.ShowPromptBox("", "Please send us your suggestion. ", "", {"Send"}, true, Keep());
    EXPECT_EQ(dialogs.Dismiss(), std::nullopt);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].dismissed);
    // Index 0 is a real button, so a dismissal needs -1 to stay distinct from choosing the first
    // one.
    EXPECT_EQ(results[0].buttonIndex, -1);
    EXPECT_EQ(results[0].button, "");
    EXPECT_EQ(dialogs.Open(), nullptr);
}

TEST_F(DialogsTest, PromptReturnsTheTypedTextOrItsInitialText) {
    dialogs.ShowPromptBox("", "Name?", "Guest", {"Send", "Cancel"}, true, Keep());
    ASSERT_TRUE(dialogs.Open()->IsPrompt());
    EXPECT_EQ(dialogs.Open()->initialText, "Guest");
    EXPECT_EQ(dialogs.Reply("Send", "more levels please"), std::nullopt);
    dialogs.ShowPromptBox("", "Name?", "Guest", {"Send"}, true, Keep());
    // Reply without text falls back to the prompt's initial text, hence "Guest" in the second
    // result.
    EXPECT_EQ(dialogs.Reply("Send"), std::nullopt);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].text, "more levels please");
    EXPECT_EQ(results[0].buttonIndex, 0);
    EXPECT_EQ(results[1].text, "Guest");
}

TEST_F(DialogsTest, AChainOpensItsNextDialogFromTheCallbackAndQueuedDialogsWaitTheirTurn) {
    // The second dialog is requested while the first one's Reply is still running, so the first
    // must already have given up its place by then.
    dialogs.ShowMessageBox("", "first", {"Next"}, true, [this](const DialogResult&) {
        dialogs.ShowMessageBox("", "second", {"Close"}, true, Keep());
    });
    ASSERT_EQ(dialogs.Reply("Next"), std::nullopt);
    ASSERT_TRUE(dialogs.Open());
    EXPECT_EQ(dialogs.Open()->message, "second") << "open as soon as the reply returns";

    dialogs.ShowMessageBox("", "third", {"OK"}, true, Keep());
    EXPECT_EQ(dialogs.Open()->message, "second");
    EXPECT_EQ(dialogs.Waiting(), 1u);
    EXPECT_EQ(trace.size(), 2u) << "a waiting dialog is traced when it opens";
    ASSERT_EQ(dialogs.Reply("Close"), std::nullopt);
    EXPECT_EQ(dialogs.Open()->message, "third");
    EXPECT_EQ(trace.size(), 3u);
    // "Close" belonged to the second dialog; the refusal shows that labels are checked against the
    // one now open.
    EXPECT_EQ(dialogs.Reply("Close").value_or(""),
              R"(the open dialog ("third") has no button "Close"; its buttons: "OK")");
}

}  // namespace
