/*
 * Feeds deliberately incomplete scene and asset data to the content loader and compares the exact
 * error texts, including their order. The first test builds a scene from JSON held in memory, the
 * second loads a file written to a temporary directory. In both, loading carries on past an error,
 * so one run reports several.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/Scene.h"
#include "game/missions/MissionList.h"
#include "game/missions/ObjectiveTypes.h"
#include "game/support/GameFixture.h"

namespace {

// The scene and data errors of the shell and the mission system, as a level designer reads them.
class SceneChecksTest : public gametest::GameFixture {
  protected:
    // Errors gather in the shared content loader, so they are cleared before the build and copied
    // out as text afterwards. The scene is a local one and goes away on return.
    std::vector<std::string> BuildErrors(const std::string& file, const nlohmann::json& document) {
        rt().Content().ClearErrors();
        engine::Scene scene(document.value("scene", "Snippet"), -1);
        rt().Content().BuildScene(scene, document, file);
        std::vector<std::string> out;
        for (const auto& e : rt().Content().Errors()) out.push_back(e.ToString());
        return out;
    }
};

TEST_F(SceneChecksTest, MenuAndLevelComponentsReportWhatTheyLack) {
    // The manager's data fields come from the kind table; one left out is reported by its field.
    nlohmann::json manager = {{"type", "MissionManager"}};
    // Walking the table fills in the data field of every kind but one, so a kind added to the
    // table needs no change here. The same asset serves for all of them, since what is tested is
    // whether the field is set.
    for (const ObjectiveKindInfo& kind : kObjectiveKinds) {
        if (kind.kind != ObjectiveTypes::ESCAPE_MAIN_DOOR)
            manager[std::string(kind.dataField)] = {{"asset", "missions/PickupCellKey.json"}};
    }
    auto document = nlohmann::json::parse(R"({ "scene": "Snippet", "objects": [
        { "name": "StateChanger", "components": [ { "type": "StateChanger", "gameStartState": "MAIN_MENU" } ] },
        { "name": "Missions", "components": [] } ] })");
    document["objects"][1]["components"].push_back(manager);
    EXPECT_EQ(
        BuildErrors("scenes/Snippet.json", document),
        (std::vector<std::string>{
            "scenes/Snippet.json: object 'StateChanger', field 'GameOverState': expected the screen to enter "
            "(MAIN_MENU to LEVEL_SELECTION), found INITIAL",
            "scenes/Snippet.json: object 'Missions', field 'objectiveUITextTransform': missing: the "
            "objective "
            "rows need a parent",
            "scenes/Snippet.json: object 'Missions', field 'missionSuccessUI': missing: a succeeding "
            "objective "
            "shows the success banner",
            "scenes/Snippet.json: object 'Missions', field 'objectiveEscapeMianGate': missing: every "
            "objective "
            "kind takes its values from this objective data",
        }));
}

TEST_F(SceneChecksTest, ALevelListWithARepeatedDoorIsADataError) {
    const auto dir = std::filesystem::temp_directory_path() / "cellblock-scene-checks";
    std::filesystem::create_directories(dir / "missions");
    std::ofstream(dir / "missions/Level9.json") << R"({ "type": "MissionList",
        "addMissionsObjective": [ null ],
        "DoorKeys": [ { "DoorKeyName": "CellDoor" }, { "DoorKeyName": "Yard" }, { "DoorKeyName": "CellDoor" } ] })";
    // A loader of its own, rooted in the temporary directory, keeps these errors apart from those
    // of the runtime's content.
    engine::ContentLoader loader(rt(), dir);
    EXPECT_NE(loader.LoadAsset<MissionList>("missions/Level9.json"), nullptr);
    std::vector<std::string> errors;
    for (const auto& e : loader.Errors()) errors.push_back(e.ToString());
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{
            "missions/Level9.json:3:83: field 'DoorKeys[2].DoorKeyName': door \"CellDoor\" is listed twice; "
            "one entry per door",
            "missions/Level9.json:2:35: field 'addMissionsObjective[0]': missing: expected an objective "
            "asset",
        }));
    // The checks above do not stop the test when they fail, so the directory is removed in that
    // case too.
    std::filesystem::remove_all(dir);
}

}  // namespace
