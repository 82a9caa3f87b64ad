// A store the game cannot write (here a full disk at start, which binds root too) still shows the
// player's progress, and the main menu says that this run's progress will not be saved.
#include <gtest/gtest.h>

#include <string>

#include "app/support/AppTestSupport.h"
#include "engine/store/PrefsStore.h"
#include "support/FileSizeLimit.h"

namespace {

constexpr const char* kNotice = "UGUI Root/MAin_Menu_Screen/Unsaved_Notice";

// The menu, the notice shown or not, then mission 2, which opens only when Level1 was read.
std::string MenuScript(bool noticeShown) {
    return std::string("wait-screen MAIN_MENU 10\n") + "expect-active \"" + kNotice + "\" " +
           (noticeShown ? "true" : "false") + "\n" +
           (noticeShown ? std::string("expect-text \"") + kNotice +
                              "\" \"Progress will not be saved: the game cannot write its save file.\"\n"
                        : "") +
           "click \"UGUI Root/MAin_Menu_Screen/Play\"\nwait-screen LEVEL_SELECTION 5\n"
           "click \"UGUI Root/Level_Screen/Missions/Mission_2/Button\"\nwait-screen CHARACTER_SELECTION 5\n";
}

TEST(UnwritableStore, ProgressShowsAndTheMenuSaysItWillNotBeSaved) {
    app::test::TempDir dir;
    const auto data = dir / "data";
    engine::PrefsStore::Open(data)->SetInt("Level1", 1);
    // Written before the limit, which stops every file from growing.
    for (const bool noticeShown : {false, true})
        app::test::WriteFile(dir / (noticeShown ? "unsaved.txt" : "saved.txt"), MenuScript(noticeShown));
    auto play = [&](bool noticeShown) {
        const auto script = dir / (noticeShown ? "unsaved.txt" : "saved.txt");
        return app::test::RunCellblock({"headless", "--content", CELLBLOCK_CONTENT_DIR, "--data-dir",
                                        data.string(), "--offline", "--script", script.string()});
    };
    auto saved = play(false);
    EXPECT_EQ(saved.code, 0) << ::testing::PrintToString(saved.logged);

    app::test::CliResult unsaved;
    {
        testsupport::FileSizeLimit diskFull;
        unsaved = play(true);
    }
    EXPECT_EQ(unsaved.code, 0) << ::testing::PrintToString(unsaved.logged);
    EXPECT_EQ(engine::PrefsStore::Open(data)->GetInt("Level1"), 1) << "the file is kept";
}

}  // namespace
