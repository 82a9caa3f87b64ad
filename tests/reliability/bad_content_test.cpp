// One small broken scene for each kind of error `cellblock validate` reports, built with the game's own
// types: each error names its file, object and field, and the game survives loading the scene anyway.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/support/AppTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/GameSetup.h"

namespace {

using app::test::TempDir;
using app::test::WriteFile;

// Builds content folders that are broken in one known way and checks both what gets reported and
// how a running game copes. Tests write files into a temporary folder, pass it to a runtime from
// MakeRuntime or to the cellblock program, and compare error text, often down to line and column.
// In a runtime the order is LoadBuildList, then Boot, then frames; validation needs none of these.
// A Case feeds WriteBrokenContent one broken objects array and carries the report expected for it.
struct Case {
    const char* what;
    const char* objects;   // the scene's "objects" array
    const char* located;   // the start every message about it must have: file:line:column, object, field
    const char* mentions;  // what the message must name
};

// Positions count from the start of scenes/Bad.json as WriteBrokenContent writes it, so spaces and
// line breaks inside the raw strings matter: ten spaces before a key on the second line put it at
// 2:11, and reindenting would break the expected text. Column 76 for fontSzie is the offending key
// itself, while 59 for NoSuchThing is the component's opening brace.
const Case kCases[] = {
    {"unknown type", R"([{"name": "A", "components": [{"type": "NoSuchThing"}]}])",
     "scenes/Bad.json:1:59: object 'A', field 'components[0]': ", "NoSuchThing"},
    {"unknown field", R"([{"name": "A", "components": [{"type": "Text", "fontSzie": 20}]}])",
     "scenes/Bad.json:1:76: object 'A', field 'Text.fontSzie': ", "fontSzie"},
    {"wrong value kind", R"([{"name": "A", "components": [{"type": "Text", "fontSize": "big"}]}])",
     "scenes/Bad.json:1:76: object 'A', field 'Text.fontSize': ", "found a string"},
    {"bad enumerator", R"([{"name": "A", "components": [{"type": "Text", "alignment": "Sideways"}]}])",
     "scenes/Bad.json:1:76: object 'A', field 'Text.alignment': ", "Sideways"},
    {"unresolved reference",
     R"([{"name": "A", "components": [{"type": "PlayTweenLoading", "loadingBar": {"ref": "UI/Nope"}}]}])",
     "scenes/Bad.json:1:88: object 'A', field 'PlayTweenLoading.loadingBar': ", "UI/Nope"},
    {"duplicate sibling", R"([{"name": "A", "children": [{"name": "C"}, {"name": "C"}]}])",
     "scenes/Bad.json:1:72: object 'A/C': ", "\"C\""},
    {"bad prefab path", R"([{"prefab": "prefabs/level/NoSuchPrefab.json", "name": "P"}])",
     "scenes/Bad.json:1:31: ", "prefabs/level/NoSuchPrefab.json"},
    {"bad asset path",
     R"([{"name": "M", "components": [{"type": "MissionManager",
          "objectivePickupKey": {"asset": "missions/objectives/NoSuchObjective.json"}}]}])",
     "scenes/Bad.json:2:11: object 'M', field 'MissionManager.objectivePickupKey': ",
     "missions/objectives/NoSuchObjective.json"},
    {"numSpawn beyond spawn points",
     R"([{"name": "S", "components": [{"type": "Spawner", "numSpawn": 3, "spawnPoint": [{"ref": "P1"}]}]},
         {"name": "P1"}])",
     "scenes/Bad.json:1:79: object 'S', field 'numSpawn': ", "spawn points"},
    {"key door without a DoorStatus for every level",
     R"([{"name": "D", "components": [{"type": "DoorOpenInteractable", "DoorName": "Cell",
          "doorStatus": [{"missionName": "Cell"}]}]}])",
     "scenes/Bad.json:2:11: object 'D', field 'doorStatus': ", "DoorStatus"},
    {"mission list whose exit can never open",
     R"([{"name": "I", "components": [{"type": "MissionInitiator", "missionList": [{"asset": "lists/Empty.json"}]}]}])",
     "scenes/Bad.json:1:104: object 'I', field 'missionList[0]': ", "never opens"},
    {"level without respawner", R"([{"name": "I", "components": [{"type": "MissionInitiator"}]}])",
     "scenes/Bad.json:1:59: object 'I', field 'respawner': ", "no Respawner"},
    {"enemy template without EnemyAI",
     R"([{"name": "S", "components": [{"type": "Spawner", "machineGuner": {"prefab": "prefabs/level/Block.json"}}]}])",
     "scenes/Bad.json:1:79: object 'S', field 'machineGuner': ", "has no EnemyAI"},
    {"repeated door name",
     R"([{"name": "I", "components": [{"type": "MissionInitiator", "missionList": [{"asset": "lists/Doors.json"}]}]}])",
     "lists/Doors.json:1:64: field 'DoorKeys[1].DoorKeyName': ", "listed twice"},
    {"loading object's scene beyond the build list",
     R"([{"name": "L", "components": [{"type": "LoadingScreenManager", "sceneToLoad": 3}]}])",
     "scenes/Bad.json:1:92: object 'L', field 'sceneToLoad': ", "build index 3 is not in the build list"},
    {"menu loaded by name but not in the build list",
     R"([{"name": "B", "components": [{"type": "PlayTweenLoading"}]}])",
     "scenes/Bad.json:1:59: object 'B': ", "loads the scene \"MainMenu\", which is not in the build list"},
    {"button loading a build index beyond the build list",
     R"([{"name": "L", "components": [{"type": "LoadingScreenManager"}]},
         {"name": "B", "components": [{"type": "Button",
          "onClick": [{"target": "L", "component": "LoadingScreenManager", "method": "LoadScene", "arg": 5}]}]}])",
     "scenes/Bad.json:3:11: object 'B', field 'Button.onClick[0]': ",
     "build index 5 is not in the build list"},
    {"game over bound without its scene",
     R"([{"name": "D", "components": [{"type": "DataManager"}]},
         {"name": "B", "components": [{"type": "Button",
          "onClick": [{"target": "D", "component": "DataManager", "method": "CheckForGameOver"}]}]}])",
     "scenes/Bad.json:3:11: object 'B', field 'Button.onClick[0]': ",
     "loads the scene \"GameOver\", which is not"},
    {"watch guard without enemy health", R"([{"name": "G", "components": [{"type": "EnemyDeathEvents"}]}])",
     "scenes/Bad.json:1:59: object 'G'", "no EnemyHealth"},
};

// A content folder whose only scene is the broken one, over the game's real prefabs and assets.
void WriteBrokenContent(const TempDir& dir, const Case& c) {
    WriteFile(dir / "settings.json", R"({"GAME_ID": "86"})");
    // Bad is the whole build list, at index 0. The cases that load index 3 or 5, MainMenu or
    // GameOver rely on this: add scenes here and those targets might exist.
    WriteFile(dir / "scenes/build.json", R"({"scenes": ["Bad"]})");
    WriteFile(dir / "lists/Empty.json", R"({"type": "MissionList", "addMissionsObjective": []})");
    // The second DoorKeyName key starts at column 64 of this single line, the position the
    // repeated door name case expects.
    WriteFile(dir / "lists/Doors.json",
              R"({"type": "MissionList", "DoorKeys": [{"DoorKeyName": "Cell"}, {"DoorKeyName": "Cell"}]})");
    WriteFile(dir / "scenes/Bad.json", std::string(R"({"scene": "Bad", "objects": )") + c.objects + "}");
    // Copied, not linked: links that leave the content folder are refused.
    for (const char* shared : {"prefabs", "missions", "textures", "sounds", "Resources"}) {
        // copy reports failure by throwing and does not overwrite existing files, so the folder
        // must be a fresh one and a missing source folder fails the test at once.
        std::filesystem::copy(std::filesystem::path(CELLBLOCK_CONTENT_DIR) / shared, dir / shared,
                              std::filesystem::copy_options::recursive);
    }
}

// Makes a runtime over an already written content folder, with a fixed seed so that runs repeat.
// Callers then either validate or go on to LoadBuildList and Boot. A test that needs a setting,
// such as the object limit, passes it in here, since settings are part of the options the runtime
// is constructed from.
std::unique_ptr<engine::Runtime> MakeRuntime(const TempDir& dir, engine::Settings settings = {}) {
    engine::RuntimeOptions options;
    options.contentDir = dir.path();
    options.seed = 3;
    options.settings = std::move(settings);
    auto runtime = std::make_unique<engine::Runtime>(std::move(options));
    SetupRuntime(*runtime);
    return runtime;
}

TEST(BadContent, EveryErrorIsLocatedAndTheSceneStillRuns) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteBrokenContent(dir, c);
        {
            // This runtime dies with the block, so the one started below cannot lean on anything
            // validation loaded or recorded in it.
            auto runtime = MakeRuntime(dir);
            const std::vector<engine::ContentError> errors = runtime->Content().ValidateAll();
            ASSERT_FALSE(errors.empty());
            bool found = false;
            std::string all;
            for (const engine::ContentError& e : errors) {
                const std::string line = e.ToString();
                // One report must satisfy both halves; the right position in one line and the
                // right name in another do not count. Further errors are allowed.
                found = found || (line.starts_with(c.located) && line.find(c.mentions) != std::string::npos);
                all += line + "\n";
            }
            EXPECT_TRUE(found) << all;
        }
        auto runtime = MakeRuntime(dir);
        ASSERT_TRUE(runtime->Scenes().LoadBuildList(dir / "scenes"));
        runtime->Boot();
        // A content error inside the scene does not cancel its load, unlike a file that cannot be
        // built into a scene at all, which the last test covers.
        ASSERT_NE(runtime->Scenes().GetSceneByName("Bad"), nullptr);
        const auto before = runtime->Time().frameCount;
        for (int frame = 0; frame < 30; ++frame) runtime->RunFrame(1.0 / 60.0);
        EXPECT_EQ(runtime->Time().frameCount, before + 30);
    }
}

// A symbolic link inside the content folder that leads out of it is refused like a "../" path, for a
// prefab a scene names and for a scene file itself; the same file inside the folder loads.
TEST(BadContent, ALinkOutOfTheContentFolderIsNotFollowed) {
    TempDir outside;
    WriteFile(outside / "Secret.json", R"({"name": "Secret"})");
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot", "Menu"});
    WriteFile(dir / "scenes/Boot.json",
              R"({"scene": "Boot", "objects": [{"prefab": "prefabs/Linked.json"}]})");
    std::filesystem::create_directories(dir / "prefabs");
    std::filesystem::create_symlink(outside / "Secret.json", dir / "prefabs/Linked.json");
    std::filesystem::remove(dir / "scenes/Menu.json");
    // The target has no objects array. Were it read as a scene, the error would be about that; the
    // link message expected below shows that the refusal comes first.
    std::filesystem::create_symlink(outside / "Secret.json", dir / "scenes/Menu.json");

    // The position is that of the prefab key, column 32 of Boot.json. The object has no name, so
    // its index stands in for one. canonical is needed because the message gives the resolved
    // target, and the temporary folder's own path may contain links.
    const std::string prefabRefused =
        "scenes/Boot.json:1:32: object 'objects[0]', field 'prefab': \"prefabs/Linked.json\" is a link to " +
        std::filesystem::canonical(outside / "Secret.json").string() + ", outside the content folder";
    {
        auto runtime = MakeRuntime(dir);
        std::vector<std::string> errors;
        for (const engine::ContentError& e : runtime->Content().ValidateAll()) errors.push_back(e.ToString());
        EXPECT_NE(std::find(errors.begin(), errors.end(), prefabRefused), errors.end())
            << ::testing::PrintToString(errors);
    }
    auto runtime = MakeRuntime(dir);
    ASSERT_TRUE(runtime->Scenes().LoadBuildList(dir / "scenes"));
    runtime->Boot();
    EXPECT_EQ(runtime->Scenes().Find("Secret"), nullptr);
    // The frame gives a load that was only queued its chance to run; looking for Menu straight
    // after the request could find nothing for that reason alone.
    runtime->Scenes().LoadScene("Menu");
    runtime->RunFrame(1.0 / 60.0);
    EXPECT_EQ(runtime->Scenes().GetSceneByName("Menu"), nullptr);
    std::vector<std::string> errors;
    for (const engine::ContentError& e : runtime->Content().Errors()) errors.push_back(e.ToString());
    // An ASSERT, because the indexing below needs both entries. They stand in the order of the
    // loads: the prefab while Boot loaded, then the Menu file.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], prefabRefused);
    EXPECT_TRUE(errors[1].starts_with("scenes/Menu.json: \"scenes/Menu.json\" is a link to ")) << errors[1];

    // The same file copied inside the folder is content like any other.
    std::filesystem::remove(dir / "prefabs/Linked.json");
    // copy_file does not replace an existing file, hence the removal above. Menu.json is still a
    // link out of the folder, but nothing loads it here, so the new runtime's error list must stay
    // empty.
    std::filesystem::copy_file(outside / "Secret.json", dir / "prefabs/Linked.json");
    auto inside = MakeRuntime(dir);
    ASSERT_TRUE(inside->Scenes().LoadBuildList(dir / "scenes"));
    inside->Boot();
    EXPECT_NE(inside->Scenes().Find("Secret"), nullptr);
    EXPECT_TRUE(inside->Content().Errors().empty());
}

// Prefabs that each hold the next ten times multiply: one load may create only so many objects. The
// instance that would go past the limit is refused, with the chain of prefabs, before it is cloned.
TEST(BadContent, PrefabFanOutIsCappedAndItsChainNamed) {
    TempDir dir;
    app::test::WriteContent(dir.path(), {"Boot"});
    constexpr int kDepth = 5;  // P1 would hold 11111 objects
    for (int level = 1; level <= kDepth; ++level) {
        std::string children;
        // The deepest level gets no children, which ends the chain: P5 is a single object.
        for (int i = 0; level < kDepth && i < 10; ++i) {
            children += std::string(i ? ", " : "") + R"({"prefab": "prefabs/fan/P)" +
                        std::to_string(level + 1) + R"(.json", "name": "c)" + std::to_string(i) + R"("})";
        }
        WriteFile(dir / ("prefabs/fan/P" + std::to_string(level) + ".json"),
                  R"({"name": "P)" + std::to_string(level) + R"(", "children": [)" + children + "]}");
    }
    WriteFile(dir / "scenes/Boot.json",
              R"({"scene": "Boot", "objects": [{"prefab": "prefabs/fan/P1.json"}]})");
    engine::Settings settings;
    // Lowered so that the refusal falls at a known child. Each child of P1 holds a complete P2, 1
    // + 10 + 100 + 1000 = 1111 objects: c0 to c3 make 4444, and c4 would bring 5555.
    settings.Set(engine::ContentLoader::kObjectLimitSetting, "5000");
    const std::string chain =
        "prefabs/fan/P1.json -> prefabs/fan/P2.json -> prefabs/fan/P3.json -> prefabs/fan/P4.json -> "
        "prefabs/fan/P5.json would take this load past the 5000 objects one scene load may create (the "
        "SCENE_OBJECT_LIMIT setting); the instance is left empty";
    auto refusals = [&](const std::vector<engine::ContentError>& errors) {
        std::vector<std::string> lines;
        for (const engine::ContentError& e : errors) {
            if (e.message.find("would take this load past") != std::string::npos)
                lines.push_back(e.ToString());
        }
        return lines;
    };
    // Exactly one report is expected; c5 to c9 add none. Column 226 follows from the loop above:
    // the first child opens at 29 and each takes 47 characters plus a separator of 2, so c4 opens
    // at 29 + 4 * 49 = 225 and its prefab key comes next.
    const std::vector<std::string> expected{"prefabs/fan/P1.json:1:226: object 'P1/c4', field 'prefab': " +
                                            chain};
    {
        auto runtime = MakeRuntime(dir, settings);
        EXPECT_EQ(refusals(runtime->Content().ValidateAll()), expected);
    }
    auto runtime = MakeRuntime(dir, settings);
    ASSERT_TRUE(runtime->Scenes().LoadBuildList(dir / "scenes"));
    runtime->Boot();
    EXPECT_EQ(refusals(runtime->Content().Errors()), expected);
    std::size_t objects = 0;
    std::function<void(const engine::GameObject&)> count = [&](const engine::GameObject& o) {
        ++objects;
        for (const auto& child : o.children()) count(*child);
    };
    for (const auto& root : runtime->Scenes().GetSceneByName("Boot")->rootObjects()) count(*root);
    EXPECT_EQ(objects, 1u) << "P1 is no prefab: its instance is one empty object";
    EXPECT_EQ(engine::ContentLoader::kDefaultObjectLimit, 1'000'000u);
}

// Settings the game refuses at start are refused by validate too, with file and key.
TEST(BadContent, ValidateRefusesTheSettingsTheStartRefuses) {
    struct Setting {
        const char* json;
        const char* refused;  // the start-up's line after "cellblock: settings: "
    };
    const Setting cases[] = {
        {R"("CONTENT_SERVER_URL": "file:///etc/")",
         "CONTENT_SERVER_URL 'file:///etc/' is not a URL: it has no scheme, host or port"},
        {R"("GAME_ID": "eighty-six")", "GAME_ID 'eighty-six' is not a whole number"},
        {R"("WEB_TIMEOUT_S": -1)", "WEB_TIMEOUT_S '-1' is not a non-negative number"},
    };
    for (const Setting& c : cases) {
        SCOPED_TRACE(c.json);
        TempDir dir;
        app::test::WriteContent(dir.path(), {"Boot"});
        WriteFile(dir / "settings.json", std::string("{") + c.json + "}");
        const std::string refused = c.refused;
        // The complaint begins with the key, so the text up to the first space is the key: GAME_ID
        // in the second case.
        const std::string key = refused.substr(0, refused.find(' '));

        // The frame limit ends the run if the settings were wrongly accepted; the test would then
        // fail on the exit code instead of hanging.
        auto start = app::test::RunCellblock({"headless", "--content", dir.path().string(), "--data-dir",
                                              (dir / "data").string(), "--max-frames", "1"});
        EXPECT_EQ(start.code, 1);
        EXPECT_EQ(start.err, "cellblock: settings: " + refused + "\n");

        auto validate = app::test::RunCellblock({"validate", "--content", dir.path().string()});
        EXPECT_EQ(validate.code, 1);
        // Validate prints the same complaint on the output stream in its own form: the key moves
        // into the field part and is cut from the text, leaving 'eighty-six' is not a whole
        // number. The key follows the opening brace, hence 1:2.
        EXPECT_EQ(validate.out, "settings.json:1:2: field '" + key + "': " + refused.substr(key.size() + 1) +
                                    "\n1 error\n");
    }
}

// A scene file that cannot be read, or holds no scene, does not load: the scenes loaded before stay,
// the load says it failed, and the error is a content error like any other.
TEST(BadContent, ASceneThatCannotBeBuiltDoesNotLoad) {
    struct Broken {
        const char* what;
        std::string text;
        const char* says;
    };
    // The brackets in the second case balance, so it is valid JSON and only its depth can be
    // refused; the last two parse but are not scenes.
    const Broken cases[] = {
        {"cut short", R"({"scene": "Menu", "objects": [)", "not valid JSON"},
        {"too deep", std::string(100, '[') + std::string(100, ']'), "nested deeper than"},
        {"not an object", "[]", "expected a scene"},
        {"no objects", R"({"scene": "Menu"})", "missing the \"objects\" array"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        app::test::WriteContent(dir.path(), {"Boot", "Menu"});
        WriteFile(dir / "scenes/Menu.json", c.text);
        auto runtime = MakeRuntime(dir);
        ASSERT_TRUE(runtime->Scenes().LoadBuildList(dir / "scenes"));
        runtime->Boot();
        engine::SceneManager& scenes = runtime->Scenes();
        ASSERT_EQ(scenes.GetActiveScene(), scenes.GetSceneByName("Boot"));

        scenes.LoadScene("Menu");
        runtime->RunFrame(1.0 / 60.0);
        EXPECT_EQ(scenes.GetSceneByName("Menu"), nullptr);
        EXPECT_EQ(scenes.GetActiveScene(), scenes.GetSceneByName("Boot")) << "the previous scene stays";
        ASSERT_EQ(runtime->Content().Errors().size(), 1u);
        const std::string error = runtime->Content().Errors()[0].ToString();
        EXPECT_TRUE(error.starts_with("scenes/Menu.json:")) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(scenes.LastLoadFailure().sceneName, "Menu");
        EXPECT_EQ(scenes.LastLoadFailure().message, "scene 'Menu' did not load: " + error);

        // The second way in must fail alike. The call still returns an operation, and the failure
        // shows up on it after some frames, not as a null result.
        auto op = scenes.LoadSceneAsync("Menu");
        ASSERT_NE(op, nullptr);
        for (int frame = 0; frame < 3; ++frame) runtime->RunFrame(1.0 / 60.0);
        EXPECT_TRUE(op->IsDone());
        EXPECT_TRUE(op->Failed());
        // Progress stays below 1 on a failed load, so code that waits for 1 would wait forever;
        // IsDone and Failed tell the end.
        EXPECT_LT(op->Progress(), 1.0f);
        EXPECT_EQ(op->error(), scenes.LastLoadFailure().message);
        EXPECT_EQ(scenes.GetActiveScene(), scenes.GetSceneByName("Boot"));
        EXPECT_EQ(scenes.LoadedScenes().size(), 2u) << "Boot and the survive-loads scene";
    }
}

}  // namespace
