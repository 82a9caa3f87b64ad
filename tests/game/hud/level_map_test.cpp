// The level map: which rooms count as seen as the player walks, how they and the player show on the
// map, and the large map it opens to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/hud/LevelMap.h"
#include "game/support/StageFixture.h"

namespace {

TEST(SeenRooms, ARoomIsSeenFromInsideOrWithinAGlimpseAndStaysSeen) {
    // A cell block, the corridor along it and an office off the corridor's far end.
    SeenRooms rooms(
        {{"Cells", {0, 0}, {18, 6}}, {"Corridor", {0, 6}, {40, 12}}, {"Office", {0, 12}, {16, 20}}}, 1);
    EXPECT_EQ(rooms.min(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rooms.max(), (engine::Vector2{40, 20}));
    struct Step {
        engine::Vector2 at;
        bool news;
        std::vector<bool> seen;
    };
    for (const Step& step : {
             Step{{3, 2}, true, {true, false, false}},    // in a cell, 4 m from the corridor
             Step{{3, 2}, false, {true, false, false}},   // nothing new standing still
             Step{{3, 5.2f}, true, {true, true, false}},  // at the gate the corridor shows
             Step{{30, 9}, false, {true, true, false}},   // down the corridor, past the office's end
             Step{{8, 11.5f}, true, {true, true, true}},  // at the office door
             Step{{50, 50}, false, {true, true, true}},   // outside every room: what was seen stays
         }) {
        SCOPED_TRACE(std::to_string(step.at.x) + "," + std::to_string(step.at.y));
        EXPECT_EQ(rooms.Visit(step.at), step.news);
        for (std::size_t i = 0; i < step.seen.size(); ++i)
            EXPECT_EQ(rooms.Seen(i), step.seen[i]) << rooms.rooms()[i].name;
    }
    EXPECT_TRUE(rooms.InSeenRoom({10, 15}));
    EXPECT_FALSE(SeenRooms({{"Cells", {0, 0}, {18, 6}}}, 1).InSeenRoom({3, 2})) << "unseen until visited";
}

class LevelMapTest : public gametest::StageFixture {
  protected:
    LevelMapTest() {
        engine::GameObject& floors = Place("Floors", {});
        Floor(floors, "West", {5, 0, 5}, {10, 10});
        Floor(floors, "East", {15, 0, 5}, {10, 10});
        auto decal = std::make_unique<engine::GameObject>("Mark");
        decal->AddComponent<engine::SpriteRenderer>().layer = engine::DrawLayer::Decal;
        floors.AddChild(std::move(decal));
        floors.SetActive(true);
        player = &Player({2, 0, 5});
        // The map under a canvas root, as in the level's HUD (an object at the top spans the canvas).
        engine::GameObject& root = Place("Hud", {});
        root.AddRect();
        engine::GameObject& ui = root.AddChild(std::make_unique<engine::GameObject>("Map"));
        engine::RectTransform& rect = ui.AddRect();
        rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
        rect.anchoredPosition = {-20, -20};
        rect.sizeDelta = {200, 100};
        map = &ui.AddComponent<LevelMap>();
        map->rooms = &floors;
        map->fullSize = {800, 400};
        root.SetActive(true);
        Frames(2);
    }
    static void Floor(engine::GameObject& floors, const std::string& name, engine::Vector3 at,
                      engine::Vector2 size) {
        auto floor = std::make_unique<engine::GameObject>(name);
        floor->transform().SetPosition(at);
        auto& sprite = floor->AddComponent<engine::SpriteRenderer>();
        sprite.layer = engine::DrawLayer::Floor;
        sprite.size = size;
        floors.AddChild(std::move(floor));
    }
    engine::GameObject& Mark(const std::string& name) { return *map->gameObject().FindChild(name); }
    engine::Rect Shown(const std::string& name) { return engine::RectLayout::Compute(Mark(name)); }

    engine::GameObject* player = nullptr;
    LevelMap* map = nullptr;
};

TEST_F(LevelMapTest, ShowsTheRoomsSeenAndThePlayerWhereTheyStand) {
    ASSERT_EQ(map->seen().rooms().size(), 2u) << "one room per floor sprite; decals are not rooms";
    EXPECT_TRUE(Mark("West").activeSelf());
    EXPECT_FALSE(Mark("East").activeSelf());
    // The map is 200 x 100 at the canvas's top right corner, less 20 px; the level is 20 m x 10 m.
    const engine::Rect west = Shown("West");
    EXPECT_NEAR(west.x, 1280 - 220 + 2, 0.01f) << "a 2 px gap round each room";
    EXPECT_NEAR(west.width, 100 - 4, 0.01f);
    const engine::Rect dot = Shown("Player");
    EXPECT_NEAR(dot.x + dot.width / 2, 1280 - 220 + 20, 0.01f) << "2 m in: a tenth of the map's width";
    EXPECT_NEAR(dot.y + dot.height / 2, 720 - 20 - 50, 0.01f);

    MoveTo(*player, {14, 0, 5});
    EXPECT_TRUE(Mark("East").activeSelf());
    EXPECT_TRUE(Mark("West").activeSelf()) << "what was seen stays";
    EXPECT_NEAR(Shown("Player").x + Shown("Player").width / 2, 1280 - 220 + 140, 0.01f);
}

TEST_F(LevelMapTest, OpensToTheLargeMapInTheMiddleAndBack) {
    map->ToggleFullScreen();
    EXPECT_TRUE(map->fullScreen());
    EXPECT_EQ(engine::RectLayout::Compute(map->gameObject()), (engine::Rect{240, 160, 800, 400}));
    EXPECT_NEAR(Shown("West").width, 400 - 4, 0.01f) << "the rooms grow with it";
    map->ToggleFullScreen();
    EXPECT_FALSE(map->fullScreen());
    EXPECT_EQ(engine::RectLayout::Compute(map->gameObject()), (engine::Rect{1060, 600, 200, 100}));
}

}  // namespace
