/*
 * Checks that content edited on disk is taken into a running game, and that a bad edit leaves the
 * game as it was. The fixture boots a host over a temporary content folder, and its tests rewrite
 * Boot.json, reload by hand or through the watch, then run a frame and look for objects by path.
 * The last test does without the fixture: it plays the real content by script up to a picked-up
 * key, reloads, and plays the same stage to its end.
 */
#include <gtest/gtest.h>

#include "app/FrameDriver.h"
#include "app/GameHost.h"
#include "app/HeadlessScript.h"
#include "app/ScriptRunner.h"
#include "app/support/AppTestSupport.h"
#include "app/window/ContentReload.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "packages/dialogs/NativeDialogs.h"

namespace {

using app::test::WriteFile;

class ContentReloadTest : public ::testing::Test {
  protected:
    // The frame run after the boot means that each test reloads a game that is already running,
    // not one that has only just been set up.
    void SetUp() override {
        app::test::WriteContent(dir / "content", {"Boot", "Menu"});
        app::HostOptions options;
        options.contentDir = dir / "content";
        options.dataDir = dir / "data";
        options.seed = 1;
        ASSERT_TRUE(host.Boot(std::move(options)));
        host.RunFrame(1.0 / 60);
    }
    void WriteBoot(const std::string& objects) {
        WriteFile(dir / "content/scenes/Boot.json", R"({"scene": "Boot", "objects": [)" + objects + "]}");
    }
    // Runs a frame before it looks, which gives a scene change asked for just before the time to
    // happen. Each call thus moves the game on by one frame, even when the object is not found.
    bool Shows(const char* path) {
        host.RunFrame(1.0 / 60);
        return host.runtime().Scenes().GetActiveScene()->FindPath(path) != nullptr;
    }
    // Null when no dialog is open. The pointer is fetched anew at each use, as a reload can open a
    // dialog or close it.
    const pkg::dialogs::Dialog* Dialog() { return host.runtime().Get<pkg::dialogs::NativeDialogs>().Open(); }

    // Declared before the host so that it is destroyed after it: the folder outlives the game that
    // reads from it.
    app::test::TempDir dir;
    app::GameHost host;
};

TEST_F(ContentReloadTest, RestartsTheSceneFromDiskOnlyWhenAllContentLoads) {
    host.runtime().Get<engine::PrefsStore>().SetInt("TotalCoin", 7);
    app::window::ContentReload reload(dir / "content", false);
    WriteBoot(R"({"name": "Crate"})");
    EXPECT_TRUE(reload.Reload(host));
    EXPECT_TRUE(Shows("Crate"));
    EXPECT_EQ(host.runtime().Get<engine::PrefsStore>().GetInt("TotalCoin", 0), 7) << "the store is kept";

    // A broken file leaves the running scene as it is and says where the problem is.
    WriteBoot(R"({"name": "Crate"}, {"name": "Door", "components": [{"type": "NoSuchType"}]})");
    EXPECT_FALSE(reload.Reload(host));
    EXPECT_TRUE(Shows("Crate"));
    // The broken file names Crate as well, so finding Crate proves little by itself. The missing
    // Door shows that the good part of the file was not applied either.
    EXPECT_FALSE(Shows("Door"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->caption, "Content error: nothing reloaded");
    // Column 82 is the opening brace of the component: 30 characters of scene header, 17 for
    // Crate, 2 for the comma and space, then 32 more of Door's object up to and including the
    // bracket of its list.
    EXPECT_TRUE(Dialog()->message.starts_with("scenes/Boot.json:1:82: object 'Door'")) << Dialog()->message;
    EXPECT_NE(Dialog()->message.find("NoSuchType"), std::string::npos) << Dialog()->message;

    // Once mended, the next reload takes the new content and closes the stale error.
    WriteBoot(R"({"name": "Door"})");
    EXPECT_TRUE(reload.Reload(host));
    EXPECT_TRUE(Shows("Door"));
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(ContentReloadTest, WatchReloadsWhenAFileChanges) {
    app::window::ContentReload watch(dir / "content", true);
    // A full second is long enough for a check to take place, so this shows that files found on
    // the first look do not count as changed.
    watch.Update(host, false, 1.0);
    EXPECT_FALSE(Shows("Crate")) << "nothing changed, nothing reloaded";
    WriteBoot(R"({"name": "Crate"})");
    const auto file = dir / "content/scenes/Boot.json";
    // Boot.json was first written only moments ago in SetUp. Moving its time 2 s on makes the
    // change visible even where file times are too coarse to tell the two writes apart.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    watch.Update(host, false, 0.1);
    EXPECT_FALSE(Shows("Crate")) << "checked twice a second, not every frame";
    // With the 0.1 s before it this makes 0.6 s, past the half second between checks.
    watch.Update(host, false, 0.5);
    EXPECT_TRUE(Shows("Crate"));
}

// A designer mid-stage presses F5: the stage starts again from its objective panel and plays on.
TEST(ContentReload, RestartsTheStageInPlay) {
    app::test::TempDir dir;
    app::GameHost host;
    app::HostOptions options;
    options.contentDir = CELLBLOCK_CONTENT_DIR;
    options.dataDir = dir / "data";
    options.seed = 7;
    options.offline = true;
    ASSERT_TRUE(host.Boot(std::move(options)));
    app::FrameDriver driver(host, 1.0 / 60, std::nullopt);
    // Each call makes a new runner over the same host and driver, so a second script goes on from
    // where the first left the game. The result is empty on success, otherwise the text of the
    // failure.
    auto run = [&](const std::string& text) {
        std::vector<std::string> errors;
        const auto script = app::script::ParseScript(text, "reload.script", errors);
        EXPECT_TRUE(errors.empty());
        return app::ScriptRunner(host, driver).Run(script);
    };
    ASSERT_EQ(run("wait-screen MAIN_MENU 10\n"
                  "click \"UGUI Root/MAin_Menu_Screen/Play\"\n"
                  "wait-screen LEVEL_SELECTION 5\n"
                  "click \"UGUI Root/Level_Screen/Missions/Mission_1/Button\"\n"
                  "wait-screen CHARACTER_SELECTION 5\n"
                  "click \"UGUI Root/Character_Selection_Screen/Play\"\n"
                  "wait-scene Level 30\n"
                  "frames 2\n"
                  "click \"UGUI Root/ObjectivePanel/PlayButton\"\n"
                  "wait 3.5\n"
                  "goto \"Pickups/CellKeyA/Key\"\n"),
              std::nullopt);
    app::window::ContentReload reload(CELLBLOCK_CONTENT_DIR, false);
    ASSERT_TRUE(reload.Reload(host));
    // The first script had closed the objective panel and taken the key. Finding the panel open
    // again, and then opening the gate and leaving by the exit, needs a stage that began anew.
    EXPECT_EQ(run("frames 2\n"
                  "expect-active \"UGUI Root/ObjectivePanel\" true\n"
                  "click \"UGUI Root/ObjectivePanel/PlayButton\"\n"
                  "wait 3.5\n"
                  "goto \"Pickups/CellKeyA/Key\"\n"
                  "goto \"Doors/CellGate_A/Door\"\n"
                  "input interact\n"
                  "wait 1\n"
                  "goto \"Triggers/Exit_Tunnel/Exit\" 90\n"
                  "wait-scene MainMenu 60\n"
                  "wait-screen GAME_OVER 10\n"
                  "expect-prefs Level1 1\n"),
              std::nullopt)
        << "the key picked up before the reload is back in its place";
}

}  // namespace
