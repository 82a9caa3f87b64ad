// DialogManager's like-and-review chain answered through the native dialogs as a player would: which
// dialogs open, what the review flags become, what URL is opened and what the review unlocks.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/UrlOpener.h"
#include "game/ads/DialogManager.h"
#include "game/ads/support/AdsGameFixture.h"
#include "game/online/WebManager.h"
#include "game/screens/CharacterSelectionController.h"
#include "game/screens/GameOverController.h"
#include "game/shell/DataManager.h"
#include "packages/dialogs/NativeDialogs.h"

namespace {

using Strings = std::vector<std::string>;

// Each test starts a run, opens a dialog through the manager or the game over screen, and answers
// it button by button. The helpers reduce the outcome to the open dialog's message, the two review
// flags and the opened URLs.
class DialogManagerTest : public adsgame::AdsGameFixture {
  protected:
    // A run with its remote configuration live (or not) and the DialogManager placed.
    void StartLive(bool live = true, const std::filesystem::path& dataDir = {},
                   std::map<std::string, std::string> settings = {}) {
        // The run has to start first, because the objects below are created in its menu scene.
        // With no dataDir given, each call begins with fresh flags.
        Start(settings, dataDir);
        data = &menu().CreateObject("DataManager").AddComponent<DataManager>();
        auto& web = menu().CreateObject("WebManager").AddComponent<WebManager>();
        GameData config;
        config.Islive = live ? 1 : 0;
        // The configuration is handed over directly, so no download is involved, and it is in
        // place before the DialogManager is added.
        web.SetCurrentGameData(config);
        manager = &menu().CreateObject("DialogManager").AddComponent<DialogManager>();
    }
    pkg::dialogs::NativeDialogs& dialogs() { return rt().Get<pkg::dialogs::NativeDialogs>(); }
    // The open dialog's message, or "" when none is open.
    std::string Open() {
        const auto* d = dialogs().Open();
        return d ? d->message : std::string();
    }
    void Reply(const std::string& button, std::optional<std::string> text = std::nullopt) {
        // A label the open dialog does not offer yields an error text here. The fatal assertion
        // leaves this helper but not the calling test, which goes on to its own checks.
        ASSERT_EQ(dialogs().Reply(button, std::move(text)), std::nullopt) << "answering " << button;
    }
    // The order is review placed, then review cancelled: {1, 0} is a review agreed to, {1, 1} a
    // decline carried through to the end.
    std::pair<int, int> Flags() const { return {manager->IsReviewPlaced, manager->ReviewProcessCanceled}; }
    const std::vector<std::string>& Opened() { return rt().Get<engine::UrlOpener>().Opened(); }

    // The character screen, open or not, with four items and item 3 current.
    CharacterSelectionController& CharacterScreen(bool open) {
        auto& screen = menu().CreateObject("Character_Selection_Screen");
        auto& controller = screen.AddComponent<CharacterSelectionController>();
        // Items count from 0, so four entries are the least that make item 3 valid. The list must
        // have its size before the item is selected.
        controller.guiCharacterList.resize(4);
        controller.onSelectCharacterButtonClick(3);
        // Closing comes last, so that a closed screen too has item 3 selected, and the two review
        // tests differ in nothing but whether the screen is open.
        screen.SetActive(open);
        return controller;
    }

    // Both pointers are set by StartLive and replaced by the next call to it, so a test that
    // starts a second run must not keep the old values.
    DataManager* data = nullptr;
    DialogManager* manager = nullptr;
};

TEST_F(DialogManagerTest, LikedAndReviewedFromTheCharacterScreenUnlocksItsCurrentItem) {
    // The spaces and the line break around the URL are deliberate: what is opened below must be
    // without them.
    StartLive(true, {}, {{"APP_URL", "  https://store.example.com/apps/cellblock \n"}});
    CharacterSelectionController& screen = CharacterScreen(true);
    manager->DisplayLikeGameDialogs();
    const auto* like = dialogs().Open();
    ASSERT_NE(like, nullptr);
    EXPECT_EQ(like->message, " Do you like this game ?");
    EXPECT_EQ(like->caption, "");
    EXPECT_EQ(like->buttons, (Strings{"Yes", "No"}));
    EXPECT_TRUE(like->cancellable);
    Reply("Yes");

    // The dialog is fetched again after the reply, since the answer closed the first one and
    // opened another.
    const auto* review = dialogs().Open();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->caption, "Review");
    EXPECT_EQ(review->message, "Please leave a reveiw to unlock the mystery Gun");
    // The refusing button is "NO" here but "No" in the dialog before, which is why the paths
    // further down use both spellings.
    EXPECT_EQ(review->buttons, (Strings{"Yes", "NO"}));
    Reply("Yes");

    EXPECT_EQ(Open(), "") << "the chain ends";
    EXPECT_EQ(Opened(), Strings{"https://store.example.com/apps/cellblock"}) << "trimmed";
    EXPECT_EQ(Flags(), std::make_pair(1, 0));
    // The unlock has to reach two places: the stored record, which lasts, and the entry in the
    // screen's list, which the player sees.
    EXPECT_TRUE(data->GetCharacter(DataManager::CharacterKey(3)));
    EXPECT_TRUE(screen.guiCharacterList[3].isunlock);
    // The test never assigns this field; the manager found the open screen by itself.
    EXPECT_EQ(manager->characterSelectionController.Get(), &screen);
}

TEST_F(DialogManagerTest, AReviewWithTheCharacterScreenClosedOnlyRecordsIt) {
    // No APP_URL is set here, so the test counts the opened pages and does not look at the
    // address.
    StartLive();
    CharacterSelectionController& screen = CharacterScreen(false);
    manager->DisplayLikeGameDialogs();
    Reply("Yes");
    Reply("Yes");
    EXPECT_EQ(Flags(), std::make_pair(1, 0));
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_FALSE(data->GetCharacter(DataManager::CharacterKey(3)));
    EXPECT_FALSE(screen.guiCharacterList[3].isunlock);
}

// Every path through the chain: the replies in order, then the flags and the dialog left open.
TEST_F(DialogManagerTest, EveryPathOfTheChainEndsWithItsFlags) {
    struct Path {
        const char* name;
        std::vector<std::pair<std::string, std::optional<std::string>>> replies;  // empty label: dismiss
        std::pair<int, int> flags;
        std::string leftOpen;
    };
    // The flags change just when the closing thanks are answered with "Close". Refusing the review
    // with "Yes", "NO", "Close" ends in {1, 1}, while stopping after "NO" leaves {0, 0} and the
    // thanks still open. Dismissing a dialog at any step ends the chain without recording
    // anything, so the question stays unanswered.
    const std::vector<Path> paths = {
        {"review refused", {{"Yes", {}}, {"NO", {}}, {"Close", {}}}, {1, 1}, ""},
        {"suggestion sent", {{"No", {}}, {"Send", "make the guards slower"}, {"Close", {}}}, {1, 1}, ""},
        {"suggestion sent, thanks dismissed", {{"No", {}}, {"Send", {}}, {"", {}}}, {0, 0}, ""},
        {"prompt dismissed", {{"No", {}}, {"", {}}}, {0, 0}, ""},
        {"like dismissed", {{"", {}}}, {0, 0}, ""},
        {"review dismissed", {{"Yes", {}}, {"", {}}}, {0, 0}, ""},
        {"review refused, thanks dismissed", {{"Yes", {}}, {"NO", {}}, {"", {}}}, {0, 0}, ""},
        {"review refused, thanks pending", {{"Yes", {}}, {"NO", {}}}, {0, 0}, "Thanks"},
        {"suggestion pending", {{"No", {}}}, {0, 0}, "Please send us your suggestion. "},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // A new run for each path, or the {1, 1} left by one row would spoil the {0, 0} expected
        // of a later one.
        StartLive();
        manager->DisplayLikeGameDialogs();
        for (const auto& [button, text] : path.replies) {
            if (button.empty()) {
                // Dismissing closes the dialog without choosing a button, as a player does by
                // backing out, and has to succeed like a reply.
                ASSERT_EQ(dialogs().Dismiss(), std::nullopt);
            } else {
                Reply(button, text);
            }
        }
        EXPECT_EQ(Flags(), path.flags);
        EXPECT_EQ(Open(), path.leftOpen);
        EXPECT_TRUE(Opened().empty()) << "only agreeing to review opens the store page";
    }
}

TEST_F(DialogManagerTest, TheSuggestionIsDiscarded) {
    StartLive();
    manager->DisplayLikeGameDialogs();
    Reply("No");
    const auto* prompt = dialogs().Open();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsPrompt());
    EXPECT_EQ(prompt->initialText, "");
    EXPECT_EQ(prompt->buttons, Strings{"Send"});
    Reply("Send", "more missions please");
    Reply("Close");
    // The phrase is plain letters and spaces, which JSON writes unchanged, so a search of each
    // record's dumped text would find it wherever it had been stored.
    for (const auto& record : AllRecords()) {
        EXPECT_EQ(record.dump().find("more missions please"), std::string::npos) << record.dump();
    }
    EXPECT_EQ(Records("prefs").size(), 2u) << "only the two flags were written";
}

TEST_F(DialogManagerTest, TheGameOverPromptRunsOncePerInstallationAndResetsADecline) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "dialog_manager_once";
    // Clears what an earlier, interrupted test may have left, since a failed assertion skips the
    // removal at the end.
    std::filesystem::remove_all(dir);
    StartLive(true, dir);
    // Sets up a player who declined before: without the reset, the {0, 0} below would prove
    // nothing.
    manager->IsReviewPlaced = 1;
    manager->ReviewProcessCanceled = 1;
    manager->ShowDialogBoxOnGameOver();
    EXPECT_EQ(Open(), " Do you like this game ?");
    EXPECT_EQ(Flags(), std::make_pair(0, 0)) << "a decline is asked again";
    EXPECT_EQ(manager->IsGameOverReview, 1);
    // The dialog must be gone before the next call, otherwise an empty Open() could not show that
    // nothing new was asked.
    ASSERT_EQ(dialogs().Dismiss(), std::nullopt);

    manager->ShowDialogBoxOnGameOver();
    EXPECT_EQ(Open(), "") << "not twice in a run";

    // A second run over the same folder has to read the marker back from storage, as nothing in
    // memory carries over.
    StartLive(true, dir);
    manager->ShowDialogBoxOnGameOver();
    EXPECT_EQ(Open(), "") << "nor in a later run of the same installation";
    EXPECT_TRUE(Records("dialog").empty());
    std::filesystem::remove_all(dir);
}

TEST_F(DialogManagerTest, TheGameOverScreenOffersThePromptWhenItShowsTheResult) {
    StartLive();
    auto& screen = menu().CreateObject("GameOver_Screen").AddComponent<GameOverController>();
    // Init is what shows the result, and calling it again stands for a second game over in the
    // same run.
    screen.Init();
    EXPECT_EQ(Open(), " Do you like this game ?");
    ASSERT_EQ(dialogs().Dismiss(), std::nullopt);
    screen.Init();
    EXPECT_EQ(Open(), "") << "the next game over asks nothing";
}

TEST_F(DialogManagerTest, TheGameOverPromptNeedsALiveConfiguration) {
    StartLive(false);
    manager->ShowDialogBoxOnGameOver();
    EXPECT_EQ(Open(), "");
    // The marker stays 0 when nothing was asked, so a switch that is off does not use up the one
    // chance.
    EXPECT_EQ(manager->IsGameOverReview, 0) << "still offered once the switch is on";
}

TEST_F(DialogManagerTest, OnlyTheFirstManagerOfARunRegisters) {
    StartLive();
    // The second manager sits in another scene, so the check for an existing one has to work
    // across the whole run. It is already destroyed when AddComponent returns.
    auto& later = rt().Scenes().CreateScene("Later").CreateObject("Dialogs").AddComponent<DialogManager>();
    EXPECT_TRUE(later.IsDestroyed());
    EXPECT_EQ(DialogManager::Instance(), manager);
    // The first manager has moved from the menu to the surviving scene, so it outlives scene
    // changes and stays the one instance.
    EXPECT_EQ(manager->gameObject().scene(), &rt().Scenes().SurvivingScene());
}

}  // namespace
