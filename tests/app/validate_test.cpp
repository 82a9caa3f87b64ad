#include <gtest/gtest.h>

#include "app/support/AppTestSupport.h"

namespace {

using app::test::RunCellblock;
using app::test::TempDir;
using app::test::WriteFile;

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
    WriteFile(dir / "server/levels.json", R"({"type": "not an asset: sample server data"})");

    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "content OK: 3 scenes, 1 prefabs, 0 assets\n");
}

TEST(Validate, BrokenContentListsEveryErrorAndFails) {
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot", "Menu", "Level"});
    WriteFile(dir / "settings.json", R"({"GAME_ID": [86]})");
    WriteFile(dir / "scenes/Menu.json", "{\"scene\": \"Menu\",\n  \"objects\": [ ");
    WriteFile(dir / "scenes/Level.json", R"({"scene": "Level", "objects": [
  {"name": "Door",
   "components": [
     {"type": "NoSuchType"}]}]})");

    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], "settings.json:1:2: setting 'GAME_ID': expected a string or a number, found array");
    EXPECT_TRUE(lines[1].starts_with("scenes/Menu.json:2:16: not valid JSON: ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("scenes/Level.json:4:6: object 'Door'")) << lines[2];
    EXPECT_NE(lines[2].find("NoSuchType"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "3 errors");
}

// A setting the start-up refuses is reported at its key, wherever the file has it.
TEST(Validate, ASettingTheStartUpRefusesIsReportedAtItsKey) {
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot", "Menu", "Level"});
    WriteFile(dir / "settings.json", "{\"GAME_ID\": \"86\",\n  \"CONTENT_SERVER_URL\": \"ftp://x\"}");
    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.starts_with("settings.json:2:3: field 'CONTENT_SERVER_URL': ")) << r.out;
}

// Pointed at a folder that is not content (a home folder, a typo), it says so instead of listing every
// unrelated file in it.
TEST(Validate, AFolderWithoutABuildListIsNotContent) {
    TempDir dir;
    WriteFile(dir / "notes/todo.json", R"({"type": "shopping"})");
    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              dir.path().string() + ": not a content folder (it has no scenes/build.json, the build list)\n");
}

// A press meant for the game must never land on an ad: every widget of every screen, shown or not, stays
// clear of the banner (320x50, bottom-left) and big-banner (200x170, top-left) slots on the canvas.
TEST(Validate, ReportsEveryControlUnderAnAdSlot) {
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot", "Menu"});
    auto widget = [](const char* name, const char* anchor, const char* position, const char* size,
                     const char* type, bool active = true) {
        return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "rect": {"anchorMin": )" + anchor + R"(, "anchorMax": )" + anchor +
               R"(, "pivot": [0, 0], "position": )" + position + R"(, "size": )" + size +
               R"(}, "components": [{"type": ")" + type + R"("}]})";
    };
    const std::string screen =
        R"({"name": "Root", "children": [{"name": "Screen", "active": false, "children": [)" +
        widget("Back", "[0, 1]", "[20, -95]", "[180, 70]", "Button") + ", " +
        widget("NextToBack", "[0, 1]", "[200, -95]", "[180, 70]", "Button") + ", " +
        widget("Hidden", "[0, 0]", "[300, 0]", "[96, 96]", "Toggle", false) + ", " +
        widget("Picture", "[0, 0]", "[0, 0]", "[320, 50]", "Image") + ", " +
        widget("AboveBanner", "[0, 0]", "[0, 50]", "[320, 40]", "Slider") + "]}]}";
    WriteFile(dir / "scenes/Menu.json", R"({"scene": "Menu", "objects": [)" + screen + "]}");

    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0],
              "scenes/Menu.json:1:143: object 'Root/Screen/Back', field 'rect': this control (x 20 to 200, y "
              "625 to 695) "
              "lies under the big banner slot (200x170 TopLeft: x 0 to 200, y 550 to 720); a press there "
              "would open the ad");
    EXPECT_TRUE(lines[1].starts_with(
        "scenes/Menu.json:1:515: object 'Root/Screen/Hidden', field 'rect': this control "
        "(x 300 to 396, y 0 to 96) lies under the banner slot"))
        << lines[1];
    EXPECT_EQ(lines[2], "2 errors");
}

}  // namespace
