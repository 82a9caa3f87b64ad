// One search serves every place: Dijkstra from the node nearest the player gives the walk to each
// node (the graph has a few dozen nodes, so a plain scan for the next node beats a heap), and each
// place is reached from its nearest node. A place short of that node (a key in the near half of a
// room) is walked to straight from the node before. Which waypoint is next is then settled as the
// player moves: a node falls away once the player is within arm's length of it, or nearer to the
// following point than the node itself is (they have cut the corner or started past it).
#include "game/hud/GuideRoute.h"

#include <algorithm>
#include <limits>
#include <string>

#include "packages/character/NavigationGraph.h"
#include "packages/character/Sight.h"

namespace {

using pkg::character::PlanarDistance;

constexpr float kReached = 0.75f;
constexpr float kUnreached = std::numeric_limits<float>::infinity();

}  // namespace

GuideRoute::GuideRoute(const pkg::character::NavigationGraph& graph) {
    const auto nodes = graph.Nodes();
    for (const auto& node : nodes) nodes_.push_back(node.position);
    links_.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const std::string& next : graph.Neighbours(nodes[i].name)) {
            const auto at =
                std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n.name == next; });
            if (at != nodes.end()) links_[i].push_back(static_cast<int>(at - nodes.begin()));
        }
    }
    cost_.resize(nodes_.size());
    previous_.resize(nodes_.size());
    done_.resize(nodes_.size());
}

int GuideRoute::Nearest(engine::Vector3 at) const {
    int best = -1;
    float bestDistance = kUnreached;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const float d = PlanarDistance(at, nodes_[i]);
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void GuideRoute::Spread(int start) {
    std::fill(cost_.begin(), cost_.end(), kUnreached);
    std::fill(previous_.begin(), previous_.end(), -1);
    std::fill(done_.begin(), done_.end(), 0);
    cost_[start] = 0;
    for (;;) {
        int node = -1;
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (!done_[i] && cost_[i] < kUnreached && (node < 0 || cost_[i] < cost_[node]))
                node = static_cast<int>(i);
        if (node < 0) return;
        done_[node] = 1;
        for (int next : links_[node]) {
            const float through = cost_[node] + engine::Vector3::Distance(nodes_[node], nodes_[next]);
            if (through < cost_[next]) {
                cost_[next] = through;
                previous_[next] = node;
            }
        }
    }
}

bool GuideRoute::Plan(engine::Vector3 from, std::span<const engine::Vector3> places) {
    place_ = -1;
    waypoints_.clear();
    const int start = Nearest(from);
    if (start < 0) return false;
    Spread(start);
    // The walk to a place ends at its node, or straight from the node before when that is shorter.
    auto lastStep = [&](int node, engine::Vector3 place) {
        const int before = previous_[node];
        const engine::Vector3 fromBefore = before >= 0 ? nodes_[before] : from;
        return PlanarDistance(fromBefore, place) <= PlanarDistance(fromBefore, nodes_[node]);
    };
    float best = kUnreached;
    int bestNode = -1;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int node = Nearest(places[i]);
        if (cost_[node] == kUnreached) continue;
        const int before = previous_[node];
        const float toStart = PlanarDistance(from, nodes_[start]);
        const float metres =
            !lastStep(node, places[i]) ? toStart + cost_[node] + PlanarDistance(nodes_[node], places[i])
            : before >= 0              ? toStart + cost_[before] + PlanarDistance(nodes_[before], places[i])
                                       : PlanarDistance(from, places[i]);
        if (metres < best) {
            best = metres;
            bestNode = node;
            place_ = static_cast<int>(i);
        }
    }
    if (place_ < 0) return false;
    for (int node = bestNode; node >= 0; node = previous_[node]) waypoints_.push_back(nodes_[node]);
    std::reverse(waypoints_.begin(), waypoints_.end());
    if (lastStep(bestNode, places[place_])) waypoints_.pop_back();
    waypoints_.push_back(places[place_]);
    Advance(from);
    return true;
}

void GuideRoute::Advance(engine::Vector3 at) {
    std::size_t passed = 0;
    while (passed + 1 < waypoints_.size()) {
        const engine::Vector3 node = waypoints_[passed];
        const engine::Vector3 after = waypoints_[passed + 1];
        if (PlanarDistance(at, node) > kReached && PlanarDistance(at, after) > PlanarDistance(node, after))
            break;
        ++passed;
    }
    waypoints_.erase(waypoints_.begin(), waypoints_.begin() + static_cast<std::ptrdiff_t>(passed));
}

float GuideRoute::Metres(engine::Vector3 at) const {
    float metres = 0;
    for (const engine::Vector3& point : waypoints_) {
        metres += PlanarDistance(at, point);
        at = point;
    }
    return metres;
}
