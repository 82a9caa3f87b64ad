/*
 * Runs `cellblock validate` on a temporary content folder and checks the exit code and the exact
 * report. Each test starts from the valid folder of WriteContent, then adds files or overwrites
 * some with broken ones.
 */
#include <gtest/gtest.h>

#include "app/support/AppTestSupport.h"

namespace {

using app::test::RunCellblock;
using app::test::TempDir;
using app::test::WriteFile;

// Splits at newlines without an empty last entry: "a\nb\n" gives two lines, as does "a\nb".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        lines.push_back(text.substr(pos, eol - pos));
        pos = eol + 1;
    }
    return lines;
}

TEST(Validate, GoodContentPrintsItsSummary) {
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot", "Menu", "Level"});
    WriteFile(dir / "prefabs/Crate.json", R"({"name": "Crate", "transform": {"position": [1, 0, 2]}})");
    // Its `type` names no asset type, yet the summary still expects 0 assets and no error: server
    // data is not validated as content.
    WriteFile(dir / "server/levels.json", R"({"type": "not an asset: sample server data"})");

    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "content OK: 3 scenes, 1 prefabs, 0 assets\n");
}

TEST(Validate, BrokenContentListsEveryErrorAndFails) {
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot", "Menu", "Level"});
    // Replaces the valid file written above; the next two writes do the same for Menu and Level.
    WriteFile(dir / "settings.json", R"({"GAME_ID": [86]})");
    WriteFile(dir / "scenes/Menu.json", R"({"scene": "Menu", "objects": [ )");
    WriteFile(dir / "scenes/Level.json",
              R"({"scene": "Level", "objects": [{"name": "Door", "components": [{"type": "NoSuchType"}]}]})");

    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], "settings.json: setting 'GAME_ID': expected a string or a number, found array");
    EXPECT_TRUE(lines[1].starts_with("scenes/Menu.json: ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("scenes/Level.json: object 'Door'")) << lines[2];
    EXPECT_NE(lines[2].find("NoSuchType"), std::string::npos) << lines[2];
    // The total is the fourth line, after one line for each broken file.
    EXPECT_EQ(lines[3], "3 errors");
}

}  // namespace
