/*
 * Runs `cellblock validate` on content folders and checks its exit code and the exact place and
 * wording of each error. The first tests build small folders by hand. The ValidateMissions tests
 * copy the shipped content, change one thing through Edit and pass the errors they expect to
 * ExpectErrors, which also looks up each reported position in the edited file. Content with errors
 * gives one line per error followed by a count line, and the tests rely on the order of those
 * lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/support/AppTestSupport.h"

namespace {

using app::test::RunCellblock;
using app::test::TempDir;
using app::test::WriteFile;

// Splits at line breaks. A final line break adds no empty line, so "a\nb\n" gives two lines, while
// an empty line in the middle is kept.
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
    // JSON under server/ is not checked as an asset: its unknown type causes no error, and the
    // summary still counts 0 assets.
    WriteFile(dir / "server/levels.json", R"({"type": "not an asset: sample server data"})");

    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "content OK: 3 scenes, 1 prefabs, 0 assets\n");
}

TEST(Validate, BrokenContentListsEveryErrorAndFails) {
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot", "Menu", "Level"});
    // Three files are broken in three ways: a value of the wrong kind, JSON that stops early, and
    // an unknown component type. One run must report them all, so an error in one file may not
    // stop the check of the next.
    WriteFile(dir / "settings.json", R"({"GAME_ID": [86]})");
    WriteFile(dir / "scenes/Menu.json", "{\"scene\": \"Menu\",\n  \"objects\": [ ");
    WriteFile(dir / "scenes/Level.json", R"({"scene": "Level", "objects": [
  {"name": "Door",
   "components": [
     {"type": "NoSuchType"}]}]})");

    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 1);
    const auto lines = Lines(r.out);
    // Three errors and the count line. Menu comes before Level, as in the build list.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0], "settings.json:1:2: setting 'GAME_ID': expected a string or a number, found array");
    // The second line of Menu.json is 15 characters long, so the text ends at column 16.
    EXPECT_TRUE(lines[1].starts_with("scenes/Menu.json:2:16: not valid JSON: ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("scenes/Level.json:4:6: object 'Door'")) << lines[2];
    EXPECT_NE(lines[2].find("NoSuchType"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "3 errors");
}

// A setting the start-up refuses is reported at its key, wherever the file has it.
TEST(Validate, ASettingTheStartUpRefusesIsReportedAtItsKey) {
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot", "Menu", "Level"});
    // Both values are strings, which the loader accepts, so the refusal here is about what the
    // address says. The key sits on the second line to show that the position is really looked up.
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
    // Both anchors are the same point and the pivot is [0, 0], so `position` is the lower-left
    // corner measured from that anchor, with y pointing up.
    auto widget = [](const char* name, const char* anchor, const char* position, const char* size,
                     const char* type, bool active = true) {
        return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "rect": {"anchorMin": )" + anchor + R"(, "anchorMax": )" + anchor +
               R"(, "pivot": [0, 0], "position": )" + position + R"(, "size": )" + size +
               R"(}, "components": [{"type": ")" + type + R"("}]})";
    };
    // On the 720 high canvas, Back spans y 720 - 95 = 625 to 695 and lies in the top-left slot.
    // NextToBack starts at x 200, where that slot ends, and AboveBanner at y 50, where the banner
    // ends: touching an edge is no overlap. Picture fills the banner slot but is an Image, which
    // takes no press. Screen and Hidden are inactive and must be checked all the same.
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
    // Column 143 is the "rect" key of Back, the field to change.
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

// A designer's copy of the shipped content with one mistake in it: validate says which mission cannot be
// played as listed, at the file, line and column, object and field to fix.
class ValidateMissions : public ::testing::Test {
  protected:
    // One reported error: where ("file:line:column") the file must read `there` (spaces and line breaks
    // left out), then the rest of the line.
    struct Expected {
        std::string file;
        std::string there;
        std::string message;
    };

    // Each test works on its own copy, so edits never reach the shipped content or another test.
    void SetUp() override {
        std::filesystem::copy(CELLBLOCK_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive);
    }
    // The ordered JSON type keeps the keys in file order, but writing with an indent of 2 may move
    // them to other lines. Expected errors therefore give the text found at a position and not the
    // line and column.
    void Edit(const std::string& file, const std::function<void(nlohmann::ordered_json&)>& change) {
        std::ifstream in(dir / file);
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(in);
        change(document);
        WriteFile(dir / file, document.dump(2));
    }
    // The object at `path` ("Doors/CellGate_A/Door") of a scene document.
    static nlohmann::ordered_json& Object(nlohmann::ordered_json& scene, const std::string& path) {
        // Goes down one path part at a time, looking for each name among the children of the
        // object found before. If siblings share a name, the last one is taken.
        nlohmann::ordered_json* objects = &scene["objects"];
        nlohmann::ordered_json* found = nullptr;
        for (std::size_t start = 0; start <= path.size();) {
            // Without a further '/', find returns npos and min turns that into the end of the
            // path. `start` then becomes size + 1, which ends the loop.
            const std::size_t end = std::min(path.find('/', start), path.size());
            found = nullptr;
            for (auto& o : *objects)
                if (o.value("name", "") == path.substr(start, end - start)) found = &o;
            // Stops the test with the full path when the shipped scene no longer has the object,
            // before anything is changed in the wrong place.
            if (!found) throw std::runtime_error("no object " + path);
            objects = &(*found)["children"];
            start = end + 1;
        }
        return *found;
    }
    // `length` characters of the file from line:column on, spaces and line breaks left out.
    static std::string Squeezed(const std::filesystem::path& file, int line, int column, std::size_t length) {
        // Lets a value spread over several lines be compared as one string: a link written on four
        // lines reads ["Cell_A","Cell_B"]. Spaces inside quoted text are dropped too, so the
        // expected text must have none.
        const auto text = app::test::ReadLines(file);
        std::string out;
        for (std::size_t l = static_cast<std::size_t>(line - 1); l < text.size() && out.size() < length;
             ++l) {
            // The column applies to the first line only; later lines are read from their start.
            // Both numbers count from 1, the indexes from 0.
            const std::size_t from =
                l + 1 == static_cast<std::size_t>(line) ? static_cast<std::size_t>(column - 1) : 0;
            for (std::size_t c = from; c < text[l].size() && out.size() < length; ++c)
                if (!std::isspace(static_cast<unsigned char>(text[l][c]))) out += text[l][c];
        }
        return out;
    }
    void ExpectErrors(const std::vector<Expected>& expected) {
        auto r = RunCellblock({"validate", "--content", dir.path().string()});
        EXPECT_EQ(r.code, 1);
        const auto lines = Lines(r.out);
        // The extra line is the count. This must stop on a mismatch, as the loop below indexes
        // `lines` by the expected errors.
        ASSERT_EQ(lines.size(), expected.size() + 1) << r.out;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Expected& e = expected[i];
            SCOPED_TRACE(lines[i]);
            ASSERT_TRUE(lines[i].starts_with(e.file + ":"));
            int line = 0, column = 0, used = 0;
            // %n stores how many characters were read and is not counted in the result, so success
            // is 2. For ":12:7: field" it stores 7, and the message starts that far after the file
            // name.
            ASSERT_EQ(std::sscanf(lines[i].c_str() + e.file.size(), ":%d:%d: %n", &line, &column, &used), 2);
            EXPECT_EQ(lines[i].substr(e.file.size() + static_cast<std::size_t>(used)), e.message);
            EXPECT_EQ(Squeezed(dir / e.file, line, column, e.there.size()), e.there);
        }
        EXPECT_EQ(lines.back(),
                  std::to_string(expected.size()) + (expected.size() == 1 ? " error" : " errors"));
    }
    TempDir dir;
};

TEST_F(ValidateMissions, TheShippedContentPasses) {
    // The unedited copy must pass, or the other tests could not put their errors down to their own
    // edit.
    auto r = RunCellblock({"validate", "--content", dir.path().string()});
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(ValidateMissions, ADoorEntryNamingNoDoorIsReportedAtTheListAndTheDoorItMissed) {
    Edit("missions/levels/level1.json", [](nlohmann::ordered_json& list) {
        // Guards the edit: if the shipped list changes its first key, this fails here and not in a
        // confusing comparison later.
        ASSERT_EQ(list["DoorKeys"][0]["DoorKeyName"], "CellKeyA");
        list["DoorKeys"][0]["DoorKeyName"] = "CellKeyZ";
    });
    // One renamed key breaks the pairing from both sides: the list names a key that no door takes,
    // and the door's own key has lost its entry.
    ExpectErrors({
        {"missions/levels/level1.json", R"("DoorKeyName":"CellKeyZ")",
         R"(field 'DoorKeys[0].DoorKeyName': no key door of scenes/Level.json takes key "CellKeyZ")"},
        {"scenes/Level.json", R"("keyName":"CellKeyA")",
         "object 'Doors/CellGate_A/Door', field 'DoorOpenInteractable.keyName': missions/levels/level1.json "
         "has "
         R"(no DoorKeys entry for key "CellKeyA")"},
    });
}

TEST_F(ValidateMissions, AKillWithNoEnemyOfItsKindInTheMissionIsReported) {
    Edit("missions/levels/level1.json", [](nlohmann::ordered_json& list) {
        auto& objectives = list["addMissionsObjective"];
        // Inserts before the last objective, which stays last. The reported index 4 is the new
        // entry's place.
        objectives.insert(objectives.end() - 1,
                          nlohmann::ordered_json::object({{"asset", "missions/objectives/KillPilot.json"}}));
    });
    ExpectErrors(
        {{"missions/levels/level1.json", "{",
          "field 'addMissionsObjective[4]': KILL_PILOT cannot be won in mission 1: it needs 1 kill(s), "
          "the mission holds 0 enemy(ies) it counts"}});
}

// The cell gate shut for good in the first mission, list and door agreeing: the gate objective has no
// door to open and the exit beyond it is out of reach.
TEST_F(ValidateMissions, WhatLiesBehindADoorThatNeverOpensIsUnreachable) {
    Edit("scenes/Level.json", [](nlohmann::ordered_json& scene) {
        // The scene and the mission list each hold this flag, under differently spelled keys. Both
        // are set so that they agree and only the results of the locked door are reported.
        Object(scene, "Doors/CellGate_A/Door")["components"][0]["doorStatus"][0]["isPermentLock"] = true;
    });
    Edit("missions/levels/level0.json",
         [](nlohmann::ordered_json& list) { list["DoorKeys"][0]["isPermenentLock"] = true; });
    // The objective is reported in the mission file and the exit in the scene, since each error
    // points at the item that fails and not at the lock behind both.
    ExpectErrors({
        {"missions/levels/level0.json", R"({"asset":"missions/objectives/OpenCellGate.json"})",
         "field 'addMissionsObjective[1]': OPEN_GATE cannot be won in mission 0: no door logging "
         "\"OpenCellGate\" "
         "opens then"},
        {"scenes/Level.json", R"({"name":"Exit")",
         "object 'Triggers/Exit_Tunnel/Exit': this exit cannot be reached in mission 0 from the spawn point"},
    });
}

TEST_F(ValidateMissions, ANavigationLinkThroughAWallIsReported) {
    Edit("scenes/Level.json", [](nlohmann::ordered_json& scene) {
        auto& links = Object(scene, "NavGraph")["components"][0]["links"];
        // Goes in at the front so that its index is 0 whatever the number of shipped links. The
        // explicit array makes the two names one link and not two entries.
        links.insert(links.begin(), nlohmann::ordered_json::array({"Cell_A", "Cell_B"}));
    });
    ExpectErrors({{"scenes/Level.json", R"(["Cell_A","Cell_B"])",
                   "object 'NavGraph', field 'NavigationGraph.links[0]': Cell_A - Cell_B runs into the wall "
                   "'Walls/CellWall_AB'"}});
}

}  // namespace
