// The load-time checks of the screen components, with the messages a level designer reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/Scene.h"
#include "game/support/GameFixture.h"

namespace {

class ScreenChecksTest : public gametest::GameFixture {
  protected:
    // Builds a throwaway scene from the JSON and returns its load errors as text, in the order
    // reported. Tests compare the whole vector, so an extra, missing or reordered message fails
    // them too.
    std::vector<std::string> BuildErrors(const nlohmann::json& document) {
        // Errors gathered before this call would otherwise appear in the result.
        rt().Content().ClearErrors();
        engine::Scene scene("Snippet", -1);
        rt().Content().BuildScene(scene, document, "scenes/Snippet.json");
        std::vector<std::string> out;
        // The scene ends with this call, so callers get plain strings.
        for (const auto& e : rt().Content().Errors()) out.push_back(e.ToString());
        return out;
    }
};

TEST_F(ScreenChecksTest, MissionPicturesNeedTheirButtonAndTextAndLinksNeedAScreen) {
    // Mission_1 is complete and must report nothing. Mission_2, at index 1, has a child named
    // Button without a Button component and no MissionText at all, so a matching name alone does
    // not satisfy the check. INITIAL is a known state but not a screen to go to.
    const auto document = nlohmann::json::parse(R"({ "scene": "Snippet", "objects": [
        { "name": "Level_Screen",
          "components": [ { "type": "LevelController", "missionImages": [
              { "ref": "Level_Screen/Mission_1" }, { "ref": "Level_Screen/Mission_2" } ] } ],
          "children": [
            { "name": "Mission_1", "components": [ { "type": "Image" } ],
              "children": [ { "name": "Button", "components": [ { "type": "Button" } ] },
                            { "name": "MissionText", "components": [ { "type": "Text" } ] } ] },
            { "name": "Mission_2", "components": [ { "type": "Image" } ],
              "children": [ { "name": "Button" } ] } ] },
        { "name": "Back", "components": [ { "type": "ScreenLink", "targetState": "INITIAL" } ] } ] })");
    // Both errors of Mission_2 are expected, so the check must not stop at the first one, nor may
    // it keep the later object Back from being checked.
    EXPECT_EQ(
        BuildErrors(document),
        (std::vector<std::string>{
            "scenes/Snippet.json: object 'Level_Screen', field 'LevelController.missionImages[1]': mission "
            "picture "
            "\"Mission_2\" needs a child \"Button\" with a Button",
            "scenes/Snippet.json: object 'Level_Screen', field 'LevelController.missionImages[1]': mission "
            "picture "
            "\"Mission_2\" needs a child \"MissionText\" with a Text",
            "scenes/Snippet.json: object 'Back', field 'ScreenLink.targetState': expected a screen to go to "
            "(MAIN_MENU to LEVEL_SELECTION), found INITIAL",
        }));
}

TEST_F(ScreenChecksTest, LoadingManagerNamesItsModesAndPriorities) {
    const auto document = nlohmann::json::parse(R"({ "scene": "Snippet", "objects": [
        { "name": "Loading", "components": [ { "type": "LoadingScreenManager",
            "loadSceneMode": "Additive", "loadThreadPriority": "Highest" } ] } ] })");
    // Exactly one error: "Additive" must be accepted while "Highest" is refused.
    EXPECT_EQ(BuildErrors(document),
              (std::vector<std::string>{"scenes/Snippet.json: object 'Loading', field "
                                        "'LoadingScreenManager.loadThreadPriority': unknown enumerator "
                                        "\"Highest\" (expected one of Low, BelowNormal, Normal, High)"}));
}

}  // namespace
