// The level's navigation graph as a level designer writes it: the data check names every broken link,
// repeated name and unreachable node, and walks come out shortest by distance, not by hops.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "packages/character/NavigationGraph.h"
#include "packages/support/PackageFixture.h"

namespace {

using Path = std::vector<std::string>;

class NavigationTest : public pkgtest::PackageFixture {
  protected:
    // Loads one "NavGraph" object with `links` and nodes given as {name, x, z}; returns its graph.
    pkg::character::NavigationGraph& Load(const std::string& linksJson,
                                          const std::vector<std::tuple<std::string, float, float>>& nodes,
                                          engine::Vector3 offset = {}) {
        // Made an array explicitly: a default json value is null and would stay null when a test
        // passes no nodes.
        nlohmann::json children = nlohmann::json::array();
        for (const auto& [name, x, z] : nodes)
            children.push_back({{"name", name}, {"transform", {{"position", {x, 0, z}}}}});
        // nlohmann turns a braced list into an object when its elements are all pairs starting
        // with a string, and into an array otherwise. The extra pair of braces around the graph
        // object and around its component is what makes "objects" and "components" arrays of one.
        nlohmann::json doc = {
            {"scene", "Level"},
            {"objects",
             {{{"name", "NavGraph"},
               {"transform", {{"position", {offset.x, offset.y, offset.z}}}},
               {"components", {{{"type", "NavigationGraph"}, {"links", nlohmann::json::parse(linksJson)}}}},
               {"children", children}}}}};
        // The scene is named "Loaded" on each call, so a test that loads twice has two of that
        // name. The graph is therefore taken from `level` itself and not looked up by scene name.
        // The path passed to BuildScene is what the error texts begin with.
        engine::Scene& level = rt().Scenes().CreateScene("Loaded");
        rt().Content().BuildScene(level, doc, "scenes/Level.json");
        // Dereferenced unchecked: the loader has to build the object and its component even when
        // the data has errors, since the first test reads those errors after this returns.
        return *level.FindPath("NavGraph")->GetComponent<pkg::character::NavigationGraph>();
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& e : rt().Content().Errors()) out.push_back(e.ToString());
        return out;
    }
};

TEST_F(NavigationTest, DataCheckNamesEachBrokenLinkRepeatedNameAndUnreachableNode) {
    // Link 0 is sound, 1 names a missing node, 2 has one name, 3 joins B to itself, and 4 joins D
    // and E apart from the rest. C appears only in the incomplete link, so it counts as unlinked,
    // just like Lost. The second A repeats a sibling's name.
    Load(R"([["A", "B"], ["B", "Nowhere"], ["C"], ["B", "B"], ["D", "E"]])",
         {{"A", 0, 0}, {"B", 1, 0}, {"A", 2, 0}, {"C", 3, 0}, {"D", 4, 0}, {"E", 5, 0}, {"Lost", 6, 0}});
    // Order matters in this comparison: repeated names first, then links by index, then nodes
    // without a link, then parts cut off from the first node. A cut-off part is reported once, by
    // its first node D, with no line for E.
    const std::vector<std::string> expected = {
        "scenes/Level.json: object 'NavGraph/A': another object at this level is named \"A\" too, so a path "
        "cannot tell them apart (names must be unique among siblings)",
        "scenes/Level.json: object 'NavGraph/A': a second node named \"A\": links reach only the first",
        "scenes/Level.json: object 'NavGraph', field 'NavigationGraph.links[1]': no node named \"Nowhere\" "
        "(the nodes are the children of the graph)",
        "scenes/Level.json: object 'NavGraph', field 'NavigationGraph.links[2]': expected a pair of node "
        "names, found 1 names",
        "scenes/Level.json: object 'NavGraph', field 'NavigationGraph.links[3]': links node \"B\" to itself",
        "scenes/Level.json: object 'NavGraph/C': no link reaches node \"C\"",
        "scenes/Level.json: object 'NavGraph/Lost': no link reaches node \"Lost\"",
        "scenes/Level.json: object 'NavGraph/D': node \"D\" and the nodes linked with it cannot be reached "
        "from \"A\": no link joins the two parts",
    };
    EXPECT_EQ(Errors(), expected);
    // The same check runs on a graph built in code.
    auto& graph = *rt().Scenes()
                       .GetSceneByName("Loaded")
                       ->FindPath("NavGraph")
                       ->GetComponent<pkg::character::NavigationGraph>();
    // One fewer than the loader's eight: the message about sibling names is the loader's own, and
    // the other seven come from the graph.
    EXPECT_EQ(graph.Problems().size(), expected.size() - 1);
}

TEST_F(NavigationTest, SoundGraphLoadsCleanAndBrokenLinksAreLeftOutAtRunTime) {
    auto& graph =
        Load(R"([["A", "B"], ["B", "Ghost"], ["B", "C"]])", {{"A", 0, 0}, {"B", 0, 5}, {"C", 5, 5}});
    ASSERT_EQ(Errors().size(), 1u);  // the ghost link only
    EXPECT_EQ(graph.FindPath("A", "C"), (Path{"A", "B", "C"}));
    // The links are written A to B and B to C, yet B lists both ends, so a link can be walked
    // either way. Ghost is missing because its link was dropped.
    EXPECT_EQ(graph.Neighbours("B"), (Path{"A", "C"}));
    // An unknown goal gives an empty path, the same answer as a goal that cannot be reached.
    EXPECT_TRUE(graph.FindPath("A", "Ghost").empty());
}

TEST_F(NavigationTest, FindPathTakesTheShortestWalkAndHonoursTheCallersFilter) {
    // A square with a long detour: Start–Gate–Goal is 10 m, Start–Far1–Far2–Goal is 30 m, and the
    // direct Start–Goal hop does not exist.
    auto& graph = Load(R"([["Start", "Gate"], ["Gate", "Goal"], ["Start", "Far1"], ["Far1", "Far2"],
                           ["Far2", "Goal"], ["Island1", "Island2"]])",
                       {{"Start", 0, 0},
                        {"Gate", 5, 0},
                        {"Goal", 10, 0},
                        {"Far1", 0, 10},
                        {"Far2", 10, 10},
                        {"Island1", 50, 50},
                        {"Island2", 51, 50}});
    // An empty `usable` puts no limit on the links. An empty `expected` means no path, which
    // differs from the single-node path returned when start and goal are the same.
    struct Case {
        const char* what;
        std::string from, to;
        pkg::character::NavigationGraph::LinkFilter usable;
        Path expected;
    };
    // Links are walked in both directions, so Gate may arrive as either argument and both have to
    // be tested. Without Gate the way left is Start, Far1, Far2, Goal: 10 + 10 + 10 = 30 instead
    // of 5 + 5 = 10.
    const auto noGate = [](const std::string& a, const std::string& b) { return a != "Gate" && b != "Gate"; };
    const std::vector<Case> cases = {
        {"shortest by distance", "Start", "Goal", {}, {"Start", "Gate", "Goal"}},
        {"walked backwards", "Goal", "Start", {}, {"Goal", "Gate", "Start"}},
        {"a ruled-out link forces the detour", "Start", "Goal", noGate, {"Start", "Far1", "Far2", "Goal"}},
        {"same node", "Gate", "Gate", {}, {"Gate"}},
        {"unknown start", "Cell", "Goal", {}, {}},
        {"unknown goal", "Start", "Cell", {}, {}},
        {"another part of the graph", "Start", "Island2", {}, {}},
        {"every way out ruled out",
         "Start",
         "Goal",
         [](const std::string&, const std::string&) { return false; },
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(graph.FindPath(c.from, c.to, c.usable), c.expected) << c.what;
}

TEST_F(NavigationTest, NearestNodeMeasuresWorldPositionsOnTheGroundPlane) {
    // The graph object is moved: nodes count where they stand in the world.
    auto& graph = Load(R"([["A", "B"], ["B", "C"]])", {{"A", 0, 0}, {"B", 10, 0}, {"C", 20, 0}}, {100, 0, 0});
    // With the graph moved by 100, A stands at 100, B at 110 and C at 120, so 103 is 3 from A and
    // 7 from B. Measured against the local positions 0, 10 and 20, the answer would have been C.
    EXPECT_EQ(graph.NearestNode({103, 0, 0}), "A");
    EXPECT_EQ(graph.NearestNode({108, 5, 1}), "B");  // height does not count
    EXPECT_EQ(graph.NodePosition("C"), (engine::Vector3{120, 0, 0}));
    // B is 1 away from 111 and would win. With it filtered out, C at a distance of 9 beats A at
    // 11.
    const auto notB = [](const std::string& name, engine::Vector3) { return name != "B"; };
    EXPECT_EQ(graph.NearestNode({111, 0, 0}, notB), "C");
    engine::GameObject& crate = Build("Crate", {119, 1, 2});
    EXPECT_EQ(graph.NearestNodeTo(crate), "C");

    // A graph without nodes answers with an empty name, so callers have to check for that before
    // using the result as a node.
    auto& empty = Load("[]", {});
    EXPECT_EQ(empty.NearestNode({0, 0, 0}), "");
    EXPECT_TRUE(empty.Nodes().empty());
}

}  // namespace
