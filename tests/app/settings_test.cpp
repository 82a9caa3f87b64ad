/*
 * Checks how a JSON file, the environment and KEY=VALUE assignments become one set of text values,
 * and how bad input is refused. ResolveSettings lays the three sources over one another,
 * LoadSettingsFile and ApplyAssignment are tried alone for their messages, and CheckSettings
 * judges the values. The refusals tested here fill an error string and leave the caller's settings
 * as they were. The last test goes through the command line, where the same messages come with an
 * exit code.
 */
#include <gtest/gtest.h>

#include "app/SettingsLoader.h"
#include "app/support/AppTestSupport.h"

namespace {

using app::test::TempDir;
using app::test::WriteFile;

TEST(Settings, FileThenEnvironmentThenCommandLine) {
    TempDir dir;
    // Numbers and booleans are stored as text: 86 becomes "86", 0.5 becomes "0.5" and true becomes
    // "true".
    WriteFile(dir / "settings.json",
              R"({"FROM_FILE": "file", "IN_ENV": "file", "ON_CLI": "file", "GAME_ID": 86, "RATE": 0.5,
                  "ADS": true, "EMPTY": "x", "URL": "x"})");
    // Entries count only with the CELLBLOCK_ prefix, which is dropped from the key, and split at
    // the first '=' after it, so ONLY_ENV is "e=1". The entry with nothing after the prefix is
    // skipped without an error. The null pointer ends the list.
    const char* environment[] = {"CELLBLOCK_IN_ENV=env", "CELLBLOCK_ON_CLI=env", "CELLBLOCK_ONLY_ENV=e=1",
                                 "IN_ENV=not ours",      "CELLBLOCK_=no key",    nullptr};
    engine::Settings settings;
    std::string error;
    // Every key assigned here is already in the file. Of two assignments to ON_CLI the later wins,
    // and "EMPTY=" replaces "x" with an empty string.
    ASSERT_TRUE(app::ResolveSettings(dir / "settings.json", environment,
                                     {"ON_CLI=first", "ON_CLI=cli", "EMPTY=", "URL=http://h/?a=b"}, settings,
                                     error))
        << error;

    const std::map<std::string, std::string> expected{
        {"FROM_FILE", "file"}, {"IN_ENV", "env"}, {"ON_CLI", "cli"},
        {"ONLY_ENV", "e=1"},   {"GAME_ID", "86"}, {"RATE", "0.5"},
        {"ADS", "true"},       {"EMPTY", ""},     {"URL", "http://h/?a=b"}};
    // Comparing the whole map also catches extra keys, such as an empty one from "CELLBLOCK_=no
    // key".
    EXPECT_EQ(settings.All(), expected);
}

TEST(Settings, BadFileIsReportedWithFileAndKeyAndChangesNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Positions count from 1 and point at the key of the bad value: "B" starts at column 12. The
    // cut-off text is 10 characters long, so its error is at column 11, just past the end.
    const Case cases[] = {
        {R"({"A": "x", "B": [1, 2]})",
         "settings.json:1:12: setting 'B': expected a string or a number, found array"},
        {R"({"A": {"nested": 1}})",
         "settings.json:1:2: setting 'A': expected a string or a number, found object"},
        {R"({"A": null})", "settings.json:1:2: setting 'A': expected a string or a number, found null"},
        {R"(["A", "B"])", "settings.json:1:1: expected an object of settings, found array"},
        {R"({"A": "x",)", "settings.json:1:11: not valid JSON: "},  // the parser's own words follow
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "settings.json", c.text);
        engine::Settings settings;
        // This value stands for settings made before the load. In the first case "A" is good and
        // comes before the bad "B", so a loader that stored keys as it read them would leave two
        // settings.
        settings.Set("KEPT", "1");
        std::string error;
        // The last argument is the name the messages use for the file, which keeps the temporary
        // path out of them.
        EXPECT_FALSE(app::LoadSettingsFile(dir / "settings.json", settings, error, "settings.json"))
            << c.text;
        EXPECT_TRUE(error.starts_with(c.message)) << error;
        EXPECT_EQ(settings.All().size(), 1u) << c.text;
    }

    // A missing file has no position to report, so the message goes straight from the name to the
    // reason.
    TempDir empty;
    engine::Settings settings;
    std::string error;
    EXPECT_FALSE(app::LoadSettingsFile(empty / "settings.json", settings, error, "settings.json"));
    EXPECT_TRUE(error.starts_with("settings.json: cannot open")) << error;
}

TEST(Settings, MalformedAssignmentIsRefused) {
    // One has no '=' at all, the other has an empty key; both get the same message, quoting the
    // whole assignment.
    for (const char* bad : {"NOEQUALS", "=value"}) {
        engine::Settings settings;
        std::string error;
        EXPECT_FALSE(app::ApplyAssignment(settings, bad, error));
        EXPECT_EQ(error, std::string("expected KEY=VALUE, found '") + bad + "'");
        EXPECT_TRUE(settings.All().empty());
    }
}

// A mistyped key would otherwise set nothing the game reads, without a word.
TEST(Settings, CommandLineKeysMustBeKnown) {
    TempDir dir;
    WriteFile(dir / "settings.json", R"({"GAME_ID": 86, "BANNER_ID": "b"})");
    engine::Settings settings;
    std::string error;
    // A null environment is allowed and adds nothing. ADS_FAIL is accepted although the file does
    // not set it.
    EXPECT_TRUE(app::ResolveSettings(dir / "settings.json", nullptr, {"BANNER_ID=c", "ADS_FAIL=banner"},
                                     settings, error))
        << error;
    // The valid GAME_ID=1 comes first, but the unknown key after it refuses the whole call.
    EXPECT_FALSE(
        app::ResolveSettings(dir / "settings.json", nullptr, {"GAME_ID=1", "GAMEID=2"}, settings, error));
    EXPECT_TRUE(error.starts_with("--set GAMEID=2: unknown setting 'GAMEID' (the settings are ADS_CLOCK, "))
        << error;
    EXPECT_NE(error.find("BANNER_ID, CONTENT_SERVER_URL, GAME_ID, TOUCH_CONTROLS, URL_OPENER_EXTRA_SCHEMES"),
              std::string::npos)
        << error;
    // "c" is left from the first call. Had the refused call applied even the file, this would be
    // "b" again.
    EXPECT_EQ(settings.Find("BANNER_ID"), "c") << "a refused run changes nothing";
}

TEST(Settings, TouchControlsShowAutomaticallyOrAlways) {
    for (const char* good : {"auto", "always"}) {
        engine::Settings settings;
        settings.Set("TOUCH_CONTROLS", good);
        EXPECT_TRUE(app::CheckSettings(settings).empty()) << good;
    }
    engine::Settings settings;
    settings.Set("TOUCH_CONTROLS", "yes");
    // The key and the message are separate fields, so the message does not name the setting
    // itself.
    const auto problems = app::CheckSettings(settings);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].key, "TOUCH_CONTROLS");
    EXPECT_EQ(problems[0].message, "'yes' is neither auto nor always");
}

TEST(Settings, HeadlessRunStopsOnABadSettingsFileOrAssignment) {
    TempDir dir;
    app::test::WriteContent(dir / "content");
    WriteFile(dir / "content/settings.json", R"({"BANNER_ID": ["x"]})");
    const std::string content = (dir / "content").string(), data = (dir / "data").string();

    auto bad =
        app::test::RunCellblock({"headless", "--content", content, "--data-dir", data, "--max-frames", "1"});
    // Bad content exits with 1, a malformed command line with 2.
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("setting 'BANNER_ID': expected a string or a number, found array"),
              std::string::npos)
        << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing ran";

    // Writes a good settings file over the broken one, so the assignment is the only thing wrong
    // in the second run.
    app::test::WriteContent(dir / "content");
    auto usage = app::test::RunCellblock(
        {"headless", "--content", content, "--data-dir", data, "--max-frames", "1", "--set", "NOEQUALS"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.err.find("expected KEY=VALUE, found 'NOEQUALS'"), std::string::npos) << usage.err;
}

}  // namespace
