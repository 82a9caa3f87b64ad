// The level map: which rooms count as seen as the player walks, how they and the player show on the
// map, and the large map it opens to.
#include <gtest/gtest.h>

#include <algorithm>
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
        // Two rooms side by side and one north of the west one: the level is 20 m square.
        engine::GameObject& floors = Place("Floors", {});
        Floor(floors, "West", {5, 0, 5}, {10, 10});
        Floor(floors, "East", {15, 0, 5}, {10, 10});
        Floor(floors, "North", {5, 0, 15}, {10, 10});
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
        header = &ui.AddChild(std::make_unique<engine::GameObject>("Header"));
        map = &ui.AddComponent<LevelMap>();
        map->rooms = &floors;
        map->fullOnly = header;
        map->fullSize = {600, 400};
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

    // The seen rooms (all 10 m square) drawn square, together `seen` metres and centred on the map.
    void ExpectFitted(const std::vector<std::string>& rooms, engine::Vector2 seen) {
        const engine::Rect box = engine::RectLayout::Compute(map->gameObject());
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        for (const std::string& name : rooms) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(Mark(name).activeSelf());
            const engine::Rect r = Shown(name);
            EXPECT_NEAR(r.width, r.height, 0.01f) << "one scale across and down";
            left = std::min(left, r.x - 2);
            bottom = std::min(bottom, r.y - 2);
            right = std::max(right, r.x + r.width + 2);
            top = std::max(top, r.y + r.height + 2);
        }
        EXPECT_GE(left, box.x - 0.01f);
        EXPECT_GE(bottom, box.y - 0.01f);
        EXPECT_LE(right, box.x + box.width + 0.01f);
        EXPECT_LE(top, box.y + box.height + 0.01f);
        EXPECT_NEAR((left + right) / 2, box.x + box.width / 2, 0.01f);
        EXPECT_NEAR((bottom + top) / 2, box.y + box.height / 2, 0.01f);
        const float scale = std::min(box.width / seen.x, box.height / seen.y);
        EXPECT_NEAR(right - left, seen.x * scale, 0.01f) << "as large as the map allows";
        EXPECT_NEAR(top - bottom, seen.y * scale, 0.01f);
    }

    engine::GameObject* player = nullptr;
    engine::GameObject* header = nullptr;
    LevelMap* map = nullptr;
};

TEST_F(LevelMapTest, ShowsTheRoomsSeenAndThePlayerWhereTheyStand) {
    ASSERT_EQ(map->seen().rooms().size(), 3u) << "one room per floor sprite; decals are not rooms";
    EXPECT_TRUE(Mark("West").activeSelf());
    EXPECT_FALSE(Mark("East").activeSelf());
    EXPECT_FALSE(Mark("North").activeSelf());
    // The map is 200 x 100 at the canvas's top right corner, less 20 px; the one room seen fills its
    // height in the middle, 10 px to the metre.
    const engine::Rect west = Shown("West");
    EXPECT_NEAR(west.x, 1280 - 220 + 50 + 2, 0.01f) << "a 2 px gap round each room";
    EXPECT_NEAR(west.width, 100 - 4, 0.01f);
    const engine::Rect dot = Shown("Player");
    EXPECT_NEAR(dot.x + dot.width / 2, 1280 - 220 + 50 + 20, 0.01f) << "2 m into the room";
    EXPECT_NEAR(dot.y + dot.height / 2, 720 - 20 - 50, 0.01f);

    MoveTo(*player, {14, 0, 5});
    EXPECT_TRUE(Mark("East").activeSelf());
    EXPECT_TRUE(Mark("West").activeSelf()) << "what was seen stays";
    EXPECT_FALSE(Mark("North").activeSelf()) << "a room not seen is left out";
    EXPECT_NEAR(Shown("Player").x + Shown("Player").width / 2, 1280 - 220 + 140, 0.01f)
        << "the map now spans both rooms";
}

struct SeenArea {
    const char* name;
    engine::Vector3 walkTo;
    std::vector<std::string> rooms;
    engine::Vector2 metres;
};

class LevelMapFitTest : public LevelMapTest, public testing::WithParamInterface<SeenArea> {};

TEST_P(LevelMapFitTest, FitsTheSeenRoomsInsideBothSizes) {
    MoveTo(*player, GetParam().walkTo);
    ExpectFitted(GetParam().rooms, GetParam().metres);
    map->ToggleFullScreen();
    ExpectFitted(GetParam().rooms, GetParam().metres);
}

INSTANTIATE_TEST_SUITE_P(SeenAreas, LevelMapFitTest,
                         testing::Values(SeenArea{"Wide", {14, 0, 5}, {"West", "East"}, {20, 10}},
                                         SeenArea{"Tall", {5, 0, 14}, {"West", "North"}, {10, 20}}),
                         [](const testing::TestParamInfo<SeenArea>& area) { return area.param.name; });

TEST_F(LevelMapTest, OpensToTheLargeMapInTheMiddleAndBack) {
    EXPECT_FALSE(header->activeSelf()) << "the large map's own labels wait for it";
    map->ToggleFullScreen();
    EXPECT_TRUE(map->fullScreen());
    EXPECT_TRUE(header->activeSelf());
    EXPECT_EQ(engine::RectLayout::Compute(map->gameObject()), (engine::Rect{340, 160, 600, 400}));
    EXPECT_NEAR(Shown("West").width, 400 - 4, 0.01f) << "the rooms grow with it at once";
    map->ToggleFullScreen();
    EXPECT_FALSE(map->fullScreen());
    EXPECT_FALSE(header->activeSelf());
    EXPECT_EQ(engine::RectLayout::Compute(map->gameObject()), (engine::Rect{1060, 600, 200, 100}));
    EXPECT_NEAR(Shown("West").width, 100 - 4, 0.01f);
}

}  // namespace
