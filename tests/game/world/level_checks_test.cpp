// The scene and data errors of the level's doors, props, triggers and set-up, as `cellblock validate`
// reports them to a level designer: file, object, field and what to fix.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/Scene.h"
#include "game/support/GameFixture.h"

namespace {

// Each test compares the whole list of messages, so an extra, missing or reordered error fails it
// just as a changed wording does.
class LevelChecksTest : public gametest::GameFixture {
  protected:
    // Takes the scene's objects as a JSON array, brackets included, and returns the errors of
    // building them as text. The scene is a local and ends with the call; the returned strings do
    // not depend on it.
    std::vector<std::string> BuildErrors(const char* objects) {
        // The array is pasted in as the value of "objects"; malformed JSON makes parse throw,
        // which fails the test before anything is built.
        const auto document =
            nlohmann::json::parse(std::string(R"({ "scene": "Snippet", "objects": )") + objects + "}");
        // Drops errors left by the set-up or an earlier build, so the list read below belongs to
        // this snippet alone.
        rt().Content().ClearErrors();
        engine::Scene scene("Snippet", -1);
        // The last argument is the file name that heads each message; the content itself comes
        // from the parsed document.
        rt().Content().BuildScene(scene, document, "scenes/Snippet.json");
        std::vector<std::string> out;
        // An error without a field, such as the second one for 'Guard', leaves out the field part
        // of the text.
        for (const auto& e : rt().Content().Errors()) out.push_back(e.ToString());
        return out;
    }
};

// Gate has 2 statuses where levels 0 to 6 need 7. The spawner wants 2 enemies but lists 1 point,
// and only its machineGuner template draws a complaint; the shotGuner one passes. Guard has no
// EnemyHealth, which is reported twice because two of its components need it for different
// reasons.
TEST_F(LevelChecksTest, DoorsSpawnersAndGuardsReportWhatTheyLack) {
    EXPECT_EQ(BuildErrors(R"([
        { "name": "Gate", "components": [ { "type": "TweenPosition" }, { "type": "DoorOpenInteractable",
            "keyName": "CellKey", "doorStatus": [ { "isNOKeyNeed": true }, { "isPermentLock": true } ] } ] },
        { "name": "Point", "children": [ { "name": "Node" } ] },
        { "name": "Spawner", "components": [ { "type": "Spawner", "spawntype": 2, "numSpawn": 2,
            "shotGuner": { "prefab": "prefabs/ShotGunner.json" }, "machineGuner": { "prefab": "prefabs/Crate.json" },
            "spawnPoint": [ { "ref": "Point" } ] } ] },
        { "name": "Guard", "components": [ { "type": "EnemyWatchGuard" }, { "type": "EnemyDeathEvents" } ] }
    ])"),
              (std::vector<std::string>{
                  "scenes/Snippet.json: object 'Gate', field 'doorStatus': has 2 entries; a key door "
                  "needs one DoorStatus for every level 0 to 6",
                  "scenes/Snippet.json: object 'Spawner', field 'numSpawn': 2 is more than the 1 spawn "
                  "points; one point per enemy",
                  "scenes/Snippet.json: object 'Spawner', field 'machineGuner': the template "
                  "\"prefabs/Crate.json\" has no EnemyAI: a spawned enemy needs one to patrol",
                  "scenes/Snippet.json: object 'Guard', field 'enemyHealth': the object has no "
                  "EnemyHealth: a watch guard passes its damage to the enemy AI's health",
                  "scenes/Snippet.json: object 'Guard': the object has no EnemyHealth: the enemy's death "
                  "steps never run",
              }));
}

// Six lists are given for seven levels. The list index is the level, so NoEscape.json in second
// place is reported as missionList[1] and level 1, while the Level0.json entries pass. The missing
// MissionManager is reported by both Score and Start, each saying what it loses.
TEST_F(LevelChecksTest, TheSetUpNeedsARespawnerAndAnExitEveryLevelCanReach) {
    // One faulty object does not end the checks: Initiator alone gives three messages, and the
    // objects after it are still examined, in the order of the snippet.
    EXPECT_EQ(BuildErrors(R"([
        { "name": "Initiator", "components": [ { "type": "MissionInitiator", "populateMissionManagerOnStart": true, "numberOfObjectives": 7,
            "missionList": [ { "asset": "missions/Level0.json" }, { "asset": "missions/NoEscape.json" },
                             { "asset": "missions/Level0.json" }, { "asset": "missions/Level0.json" },
                             { "asset": "missions/Level0.json" }, { "asset": "missions/Level0.json" } ] } ] },
        { "name": "Score", "components": [ { "type": "ScoreListener" } ] },
        { "name": "Start", "components": [ { "type": "Initialization" } ] }
    ])"),
              (std::vector<std::string>{
                  "scenes/Snippet.json: object 'Initiator', field 'missionList': has 6 entries; every "
                  "level 0 to 6 needs its objective list",
                  "scenes/Snippet.json: object 'Initiator', field 'missionList[1]': level 1: no objective "
                  "is left for the exit to stand for; once every objective is done the exit stays shut "
                  "(end the list with an ESCAPE_TUNEL objective)",
                  "scenes/Snippet.json: object 'Initiator', field 'respawner': the level has no "
                  "Respawner: the set-up cannot place the player",
                  "scenes/Snippet.json: object 'Score': the object has no Text: the score has nowhere to "
                  "show",
                  "scenes/Snippet.json: object 'Score': the level has no MissionManager: no mission hands "
                  "its score to this display",
                  "scenes/Snippet.json: object 'Start': the level has no MissionManager: the start-up has "
                  "no objective panel to open",
              }));
}

}  // namespace
