// Each place is reached from its nearest node and the player joins the graph at theirs, so a route is
// the straight step to that node, the graph walk, and the step off it (or straight from the node
// before, when the place lies nearer to that one than its own node does). Which waypoint is next is
// settled as the player moves rather than by re-planning: a node falls away once the player is
// within arm's length of it, or nearer to the following point than the node itself is (they have
// cut the corner or started past it).
#include "game/hud/GuideRoute.h"

#include <limits>

#include "packages/character/NavigationGraph.h"
#include "packages/character/Sight.h"

namespace {

using pkg::character::PlanarDistance;

constexpr float kReached = 0.75f;

}  // namespace

std::optional<GuideRoute> GuideRoute::Plan(const pkg::character::NavigationGraph& graph, engine::Vector3 from,
                                           const std::vector<engine::Vector3>& places) {
    const std::string start = graph.NearestNode(from);
    if (start.empty()) return std::nullopt;
    std::optional<GuideRoute> best;
    float bestMetres = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::vector<std::string> walk = graph.FindPath(start, graph.NearestNode(places[i]));
        if (walk.empty()) continue;
        GuideRoute route;
        route.place = static_cast<int>(i);
        for (const std::string& node : walk) route.waypoints.push_back(*graph.NodePosition(node));
        // A place short of its nearest node (a key in the near half of a room) is walked to straight.
        const engine::Vector3 before = walk.size() > 1 ? route.waypoints[walk.size() - 2] : from;
        if (PlanarDistance(before, places[i]) <= PlanarDistance(before, route.waypoints.back()))
            route.waypoints.pop_back();
        route.waypoints.push_back(places[i]);
        const float metres = route.Metres(from);
        if (metres < bestMetres) {
            bestMetres = metres;
            best = std::move(route);
        }
    }
    if (best) best->Advance(from);
    return best;
}

void GuideRoute::Advance(engine::Vector3 at) {
    while (waypoints.size() > 1) {
        const engine::Vector3 node = waypoints[0];
        const engine::Vector3 after = waypoints[1];
        if (PlanarDistance(at, node) > kReached && PlanarDistance(at, after) > PlanarDistance(node, after))
            break;
        waypoints.erase(waypoints.begin());
    }
}

float GuideRoute::Metres(engine::Vector3 at) const {
    float metres = 0;
    for (const engine::Vector3& point : waypoints) {
        metres += PlanarDistance(at, point);
        at = point;
    }
    return metres;
}
