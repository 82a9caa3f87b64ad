/*
 * Runs the program through its command line and judges it from outside, by exit code, logged lines
 * and trace file. The fixture writes a small content folder and builds the arguments that point a
 * run at it; each test adds its own options, and some spoil the content first. Exit code 0 stands
 * for a good run or a help text asked for, 1 for a run that failed or could not start, and 2 for a
 * command line that was refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/support/AppTestSupport.h"

namespace {

using app::test::RunCellblock;
using app::test::TempDir;

// Compares whole lines, so the expected text must include the level in front, such as "info: ".
bool Logged(const app::test::CliResult& r, const std::string& line) {
    return std::find(r.logged.begin(), r.logged.end(), line) != r.logged.end();
}

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { app::test::WriteContent(content()); }
    std::filesystem::path content() const { return dir / "content"; }
    // Names a data directory inside the temporary folder, so that a run does not depend on the
    // environment for one. A test of the fallback must build its arguments without this helper.
    std::vector<std::string> Args(std::vector<std::string> extra) const {
        std::vector<std::string> args{"headless", "--content", content().string(), "--data-dir",
                                      (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    TempDir dir;
};

TEST_F(HeadlessTest, RunOfNFramesWritesSceneAndLogRecordsToTheTrace) {
    const auto trace = dir / "run.trace";
    auto r = RunCellblock(Args({"--max-frames", "12", "--seed", "7", "--trace", trace.string(), "--quiet"}));
    ASSERT_EQ(r.code, 0) << r.err;

    // The ordered kind of JSON keeps the keys as they stand in the file. The plain kind sorts
    // them, and writing a record out again would then not give back the same line.
    std::vector<nlohmann::ordered_json> records;
    for (const std::string& line : app::test::ReadLines(trace)) {
        auto record = nlohmann::ordered_json::parse(line);
        EXPECT_EQ(record.dump(), line) << "one compact object per line";
        // The search below reads "type" from constant records, where a missing key must not be
        // looked up, so a record without it ends the test here.
        ASSERT_TRUE(record.contains("frame") && record.contains("time") && record.contains("type")) << line;
        records.push_back(std::move(record));
    }
    ASSERT_FALSE(records.empty());
    // Several records may share a frame, but none may go back to an earlier one.
    EXPECT_TRUE(std::is_sorted(records.begin(), records.end(),
                               [](const auto& a, const auto& b) { return a["frame"] < b["frame"]; }));

    // Gives the first match. A record that lacks the key yields an empty string instead of an
    // exception, so records of different shapes can be searched together.
    auto find = [&](const std::string& type, const std::string& key, const std::string& value) {
        return std::find_if(records.begin(), records.end(), [&](const auto& rec) {
            return rec["type"] == type && rec.value(key, "") == value;
        });
    };
    auto boot = find("scene", "name", "Boot");
    ASSERT_NE(boot, records.end());
    EXPECT_EQ((*boot)["mode"], "single");
    EXPECT_EQ((*boot)["frame"], 0);
    // No message is asked for, so this is the first info record of the run, the one that names the
    // seed.
    auto start = find("log", "level", "info");
    ASSERT_NE(start, records.end());
    EXPECT_TRUE((*start)["message"].get<std::string>().ends_with("seed 7")) << start->dump();
    auto end = find("log", "message", "headless run ended after 12 frames");
    ASSERT_NE(end, records.end());
    // The closing record comes after frames 0 to 11 and carries the count, 12. Without --dt a
    // frame lasts 1/60 s, which puts it at 0.2 s.
    EXPECT_EQ((*end)["frame"], 12);
    EXPECT_DOUBLE_EQ((*end)["time"].get<double>(), 12.0 / 60.0);
}

TEST_F(HeadlessTest, FixedFrameTimeAndDefaultDataDirectory) {
    // Built without Args, as that would pass --data-dir and hide the fallback. HOME is the only
    // variable given.
    auto r = RunCellblock({"headless", "--content", content().string(), "--max-frames", "3", "--dt", "0.25"},
                          {"HOME=" + dir.path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string data = (dir.path() / ".local/share/cellblock").string();
    EXPECT_TRUE(std::any_of(r.logged.begin(), r.logged.end(), [&](const std::string& line) {
        // The comma ends the path in the log line, so a longer path that merely starts the same
        // does not match.
        return line.find("data " + data + ",") != std::string::npos;
    })) << "the data directory falls back to ~/.local/share/cellblock";
    EXPECT_TRUE(Logged(r, "info: headless run ended after 3 frames"));

    // The arguments are in order here and only the environment is empty, hence exit code 1 and not
    // the 2 of a usage error.
    auto none = RunCellblock({"headless", "--content", content().string(), "--max-frames", "1"}, {});
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("no data directory"), std::string::npos) << none.err;
}

TEST_F(HeadlessTest, ScriptDrivesTheRunAndItsFailureNamesTheLine) {
    // Boot is already active, so its wait takes no frame; 0.1 s at 1/60 s a frame takes 6. With
    // the 5 frames before and one to quit that makes 12, or 0.20 s.
    app::test::WriteFile(dir / "ok.txt", "frames 5\nwait-scene Boot\nwait 0.1\n");
    auto ok = RunCellblock(Args({"--script", (dir / "ok.txt").string()}));
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_TRUE(Logged(
        ok, "info: " + (dir / "ok.txt").string() + " passed: 3 commands, 12 frames, 0.20 s of game time"))
        << "5 + 6 frames, then one to quit";

    // Below, the byte-order mark is a string literal of its own because a hex escape takes in
    // every hex digit that follows: joined to the next literal, it would swallow the "f" of
    // "frames".
    const auto script = dir / "menu.txt";
    // A byte-order mark is skipped; control bytes from the script reach the terminal escaped.
    app::test::WriteFile(script,
                         "\xEF\xBB\xBF"
                         "frames 2\nwait-scene Me\x1b[2Jnu 0.1\nframes 1000\n");
    auto failed = RunCellblock(Args({"--script", script.string()}));
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(Logged(failed, "error: " + script.string() +
                                   ":2: wait-scene Me\\x1b[2Jnu 0.1: timed out after 0.1 s; the active "
                                   "scene is 'Boot'"))
        << ::testing::PrintToString(failed.logged);
    // 2 frames, 6 for the wait of 0.1 s and one to quit make 9; the 1000 frames after the failing
    // line are not run.
    EXPECT_TRUE(Logged(failed, "info: headless run ended after 9 frames"));

    const auto broken = dir / "broken.txt";
    // Both lines are wrong in different ways, and both must be reported by the one run: parsing
    // goes on after the first error.
    app::test::WriteFile(broken, "frames x\nfly\x07\n");
    const auto trace = dir / "broken.trace";
    auto refused = RunCellblock(Args({"--script", broken.string(), "--trace", trace.string()}));
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(Logged(
        refused, "error: " + broken.string() + ":1: frames: expected a whole number of frames, found 'x'"));
    EXPECT_TRUE(Logged(refused, "error: " + broken.string() + ":2: unknown command 'fly\\x07'"));
    EXPECT_FALSE(std::filesystem::exists(trace)) << "a script that does not parse boots nothing";
}

TEST_F(HeadlessTest, OfflineRunReportsNoReachability) {
    const std::string offline = "debug: internet reachability: NotReachable";
    // The run without the option comes first to show that the line is absent then. Otherwise the
    // check after it would pass even if the option did nothing.
    EXPECT_FALSE(Logged(RunCellblock(Args({"--max-frames", "1"})), offline));
    auto r = RunCellblock(Args({"--max-frames", "1", "--offline"}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Logged(r, offline));
}

// Content errors and a trace that cannot be written fail a run whose frames went on; the last line
// says what went wrong.
TEST_F(HeadlessTest, ARunWithFaultsExitsNonZero) {
    // Boot loads the menu at once; the menu's file is cut short.
    app::test::WriteFile(content() / "scenes/Boot.json", R"({"scene": "Boot", "objects": [{"name": "Loader",
        "components": [{"type": "LoadingScreenManager", "isFromStart": true, "sceneToLoad": 1,
                        "waitOnLoadEnd": 0, "fadeDuration": 0}]}]})");
    // The text stops after 30 characters, so the parser meets the end of the input at column 31,
    // which is the position in the message below.
    app::test::WriteFile(content() / "scenes/Menu.json", R"({"scene": "Menu", "objects": [)");
    const auto script = dir / "menu.txt";
    app::test::WriteFile(script, "wait-scene Menu 0.5\n");
    auto waited = RunCellblock(Args({"--script", script.string()}));
    EXPECT_EQ(waited.code, 1);
    EXPECT_TRUE(
        Logged(waited, "error: " + script.string() +
                           ":1: wait-scene Menu 0.5: timed out after 0.5 s; the active scene is "
                           "'Boot'; scene 'Menu' did not load: scenes/Menu.json:1:31: not valid JSON: "
                           "syntax error while parsing value - "
                           "unexpected end of input; expected '[', '{', or a literal"))
        << ::testing::PrintToString(waited.logged);
    // The wait of 0.5 s takes 30 frames and the quit one more.
    EXPECT_EQ(waited.logged.back(), "error: headless run ended after 31 frames with 1 content error");

    // Now the first scene itself cannot be read. The run still goes through its 30 frames, and the
    // fault shows in the exit code and the last line.
    app::test::WriteFile(content() / "scenes/Boot.json", "not json");
    auto broken = RunCellblock(Args({"--max-frames", "30"}));
    EXPECT_EQ(broken.code, 1);
    EXPECT_EQ(broken.logged.back(), "error: headless run ended after 30 frames with 1 content error");

    // Puts good scenes back, so that the trace file is the only fault left for the next run.
    app::test::WriteContent(content());
    // On Linux /dev/full can be opened, but each write to it fails as on a full disk. The fault
    // thus appears while the run is under way.
    auto full = RunCellblock(Args({"--max-frames", "5", "--trace", "/dev/full"}));
    EXPECT_EQ(full.code, 1);
    // The error is logged once for the run, not again for each record that could not be written.
    EXPECT_EQ(std::count_if(full.logged.begin(), full.logged.end(),
                            [](const std::string& line) { return line.starts_with("error: cannot write"); }),
              1)
        << ::testing::PrintToString(full.logged);
    EXPECT_TRUE(Logged(full, "error: cannot write trace file /dev/full: No space left on device"));
    EXPECT_EQ(full.logged.back(),
              "error: headless run ended after 5 frames with a trace file that could not be written");
}

// A missing build list stops the program at boot, unlike a broken scene file, with which a run
// goes on to its last frame.
TEST_F(HeadlessTest, ContentWithoutABuildListDoesNotBoot) {
    std::filesystem::remove(content() / "scenes/build.json");
    auto r = RunCellblock(Args({"--max-frames", "1"}));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Logged(r, "error: the game could not boot"));
}

TEST(Cli, HelpAndUsageExitCodes) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* shows;  // in the help text or the usage error
    };
    // The long numbers lie one past a limit: 18446744073709551616 is 2 to the 64th, too large for
    // an unsigned 64-bit seed, and 9223372036854775808 is 2 to the 63rd, too large for a signed
    // 64-bit frame count. A frame time must be above 0 and at most 1 second, so "nan", "1.5" and
    // 1e308 are refused although each can be read as a floating-point number.
    const Case cases[] = {
        {{"--help"}, 0, "headless"},
        {{"headless", "--help"}, 0, "--max-frames"},
        {{"validate", "--help"}, 0, "--content"},
        {{}, 2, "Subcommands:"},  // run bare, it prints the help
        {{"-q"}, 2, "A subcommand is required"},
        {{"fly", "--help"}, 2, "unknown subcommand 'fly'\nRun with --help"},
        {{"paly"}, 2, "unknown subcommand 'paly'; did you mean play?"},
        {{"validte", "--content", "x"}, 2, "did you mean validate?"},
        {{"autoplay", "--mission", "x"}, 2, "--mission: expected a whole number, found 'x'"},
        {{"autoplay", "--mission", "9"}, 2, "not in range 1 to 7"},
        {{"headless", "--bogus"}, 2, "--bogus"},
        {{"headless", "--dt", "0"}, 2, "expected a positive number of seconds, found '0'"},
        {{"headless", "--dt", "nan"}, 2, "found 'nan'"},
        {{"headless", "--dt", "1/60"}, 2, "found '1/60'"},
        {{"headless", "--max-frames", "-1"}, 2, "--max-frames: expected a whole number, found '-1'"},
        {{"headless", "--seed", "-3"}, 2, "--seed: expected a whole number, found '-3'"},
        {{"headless", "--seed", "18446744073709551616"},
         2,
         "--seed: expected a whole number up to 18446744073709551615, found '18446744073709551616'"},
        {{"headless", "--max-frames", "9223372036854775808"}, 2, "up to 9223372036854775807"},
        {{"headless", "--dt", "1e308"}, 2, "expected at most 1 second per frame"},
        {{"headless", "--dt", "1.5"}, 2, "found '1.5'"},
        {{"autoplay", "--data-dir", ""}, 2, "--data-dir: expected a folder, found ''"},
        {{"headless", "--content", (dir / "missing").string()}, 2, "missing"},
        {{"headless", "--script", (dir / "missing.txt").string()}, 2, "missing.txt"},
        {{"headless", "--set", "=x"}, 2, "expected KEY=VALUE, found '=x'"},
    };
    for (const Case& c : cases) {
        auto r = RunCellblock(c.args);
        // Help and errors may go to different streams, so the expected text is looked for in both
        // together.
        std::string shown = r.out + r.err;
        EXPECT_EQ(r.code, c.code) << shown;
        EXPECT_NE(shown.find(c.shows), std::string::npos) << shown;
    }
}

}  // namespace
