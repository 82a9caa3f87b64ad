// The guidance arrow's way: which place it leads to (the nearest by walking, not in a straight line)
// and how it follows the graph as the player walks it.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/hud/GuideRoute.h"
#include "game/support/StageFixture.h"
#include "packages/character/NavigationGraph.h"

namespace {

// Two rooms side by side with a wall between them, joined round its north end:
//
//   W_N ---- E_N          (z = 10)
//    |        |
//   W_S  ||  E_S          (z = 0; the wall at x = 5 runs from z = -2 to z = 8)
class GuideRouteTest : public gametest::StageFixture {
  protected:
    GuideRouteTest() {
        engine::GameObject& root = Place("NavGraph", {});
        graph = &root.AddComponent<pkg::character::NavigationGraph>();
        graph->links = {{"W_S", "W_N"}, {"W_N", "E_N"}, {"E_N", "E_S"}};
        for (const auto& [name, x, z] : {std::tuple{"W_S", 0.0f, 0.0f}, std::tuple{"W_N", 0.0f, 10.0f},
                                         std::tuple{"E_N", 10.0f, 10.0f}, std::tuple{"E_S", 10.0f, 0.0f}}) {
            auto node = std::make_unique<engine::GameObject>(name);
            node->transform().SetPosition({x, 0, z});
            root.AddChild(std::move(node));
        }
        root.SetActive(true);
    }
    pkg::character::NavigationGraph* graph = nullptr;
};

TEST_F(GuideRouteTest, LeadsToTheNearestPlaceByWalkingAlongTheGraph) {
    // The east place is 7 m away through the wall but 27 m round it; the west one is 9 m down the room.
    const engine::Vector3 east{7, 0, 1}, west{0, 0, 9};
    GuideRoute route(*graph);
    ASSERT_TRUE(route.Plan({0, 0, 0}, std::vector{east, west}));
    EXPECT_EQ(route.place(), 1);
    EXPECT_NEAR(route.Metres({0, 0, 0}), 9, 0.01f);

    ASSERT_TRUE(route.Plan({0, 0, 0}, std::vector{east}));
    ASSERT_EQ(route.waypoints().size(), 3u) << "up the west room, across, then straight to the place";
    EXPECT_EQ(route.Next(), (engine::Vector3{0, 0, 10})) << "the way starts round the wall, not through it";
    EXPECT_EQ(route.waypoints()[1], (engine::Vector3{10, 0, 10}));
    EXPECT_NEAR(route.Metres({0, 0, 0}), 10 + 10 + std::hypot(3.0f, 9.0f), 0.01f);

    EXPECT_FALSE(route.Plan({0, 0, 0}, std::vector<engine::Vector3>{})) << "nothing to lead to";
    EXPECT_FALSE(route.planned());
}

TEST_F(GuideRouteTest, ShedsWaypointsAsThePlayerReachesOrPassesThem) {
    GuideRoute walk(*graph);
    ASSERT_TRUE(walk.Plan({0, 0, 0}, std::vector{engine::Vector3{7, 0, 1}}));
    walk.Advance({0, 0, 4});
    EXPECT_EQ(walk.Next(), (engine::Vector3{0, 0, 10})) << "halfway up the room: the corner is still ahead";
    walk.Advance({0.3f, 0, 9.6f});
    EXPECT_EQ(walk.Next(), (engine::Vector3{10, 0, 10})) << "at the corner: on to the next one";
    walk.Advance({3, 0, 10});
    EXPECT_EQ(walk.Next(), (engine::Vector3{10, 0, 10})) << "walking toward it, still beside the wall";
    walk.Advance({6, 0, 10});
    EXPECT_EQ(walk.Next(), (engine::Vector3{7, 0, 1}))
        << "past the wall's end: nearer the place than the corner is";
    walk.Advance({7, 0, 1});
    EXPECT_EQ(walk.waypoints().size(), 1u) << "the place is never dropped";
    EXPECT_NEAR(walk.Metres({7, 0, 1}), 0, 0.01f);
}

}  // namespace
