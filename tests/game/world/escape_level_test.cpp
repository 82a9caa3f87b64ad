// A small level written as a level designer writes one (tests/game/fixtures/scenes/EscapeLevel.json):
// it loads without a single error, and the player clears it by walking over the key, opening the cell
// door and reaching the exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionManager.h"
#include "game/shell/DataManager.h"
#include "game/support/GameFixture.h"
#include "game/world/DoorOpenInteractable.h"
#include "packages/character/PlayerCharacter.h"

namespace {

using Quellmar::MissionSystem::MissionManager;

class EscapeLevelTest : public gametest::GameFixture {
  protected:
    void SetUp() override {
        // The fixtures' build list plus this level, loaded as the game loads a level.
        rt().Scenes().SetBuildList(gametest::FixtureDir() / "scenes",
                                   {"Boot", "MainMenu", "Level", "GameOver", "EscapeLevel"});
        rt().Content().ClearErrors();
        LoadScene("EscapeLevel");
        for (const auto& e : rt().Content().Errors()) ADD_FAILURE() << e.ToString();
    }
    engine::GameObject& Object(const char* path) const { return *engine::Scenes().Find(path); }
    pkg::character::PlayerCharacter& Player() const {
        return *Object("Player").GetComponent<pkg::character::PlayerCharacter>();
    }
    // Walks forward until the player reaches `z` (at most 10 s).
    void WalkTo(float z) {
        Player().input.moveZ = 1;
        for (int i = 0; i < 600 && Object("Player").transform().position().z < z; ++i) Frames(1);
        Player().input.moveZ = 0;
        Frames(2);
    }
};

TEST_F(EscapeLevelTest, ThePlayerTakesTheKeyOpensTheDoorAndEscapes) {
    Frames(1);
    MissionManager& manager = *MissionManager::instance.Get();
    EXPECT_TRUE(Object("UI/ObjectivePanel").activeSelf());
    EXPECT_EQ(rt().Time().timeScale, 0);
    EXPECT_EQ(Object("UI/ObjectivePanel/Detail/Title").GetComponent<engine::Text>()->text, "Find the key");
    EXPECT_EQ(Object("Player").transform().position().z, 0) << "placed at the level's spawn location";

    manager.OnObjectiveShowButtonClick(false);
    Seconds(3.1);
    ASSERT_EQ(manager.ActiveMissionCount(), 3);

    WalkTo(8.6f);
    EXPECT_EQ(manager.completeMissionCounter, 1) << "the key was taken on the way";
    Player().input.interact = true;
    Frames(1);
    EXPECT_TRUE(Object("CellDoor").GetComponent<DoorOpenInteractable>()->isopen);
    EXPECT_EQ(manager.completeMissionCounter, 2);
    Frames(1);
    EXPECT_EQ(Object("UI/Score").GetComponent<engine::Text>()->text, "Score: 350");

    WalkTo(15.5f);
    Seconds(4.1);
    DataManager* data = DataManager::Instance();
    ASSERT_NE(data, nullptr) << "the data manager survives the load";
    EXPECT_TRUE(data->isMissionComplete);
    EXPECT_EQ(engine::Scenes().GetActiveScene()->name(), "MainMenu");
    EXPECT_EQ(Values("event", "name"), (std::vector<std::string>{"PickUpCellKey", "OpenCellDoor"}));
}

}  // namespace
