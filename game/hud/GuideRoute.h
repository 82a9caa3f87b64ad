#pragma once
// The way the guidance arrow shows: along the level's navigation graph from where the player stands to
// the nearest of some places, as the points still to walk through, and how far that is. It reads the
// graph once and plans into buffers it keeps, so planning every few frames allocates nothing.
#include <span>
#include <vector>

#include "engine/core/math/Vector.h"

namespace pkg::character {
class NavigationGraph;
}

class GuideRoute {
  public:
    GuideRoute() = default;
    // Reads the graph's nodes and links (a level's graph does not change while it is played).
    explicit GuideRoute(const pkg::character::NavigationGraph& graph);

    // Plans the shortest walk from `from` to any of `places` (in from the node nearest each end);
    // false, leaving no route, when there is no place or no walk joins them.
    bool Plan(engine::Vector3 from, std::span<const engine::Vector3> places);
    bool planned() const { return place_ >= 0; }
    // Which of the places planned for the route leads to.
    int place() const { return place_; }
    // Graph nodes still ahead, then the place itself; empty when nothing is planned.
    const std::vector<engine::Vector3>& waypoints() const { return waypoints_; }

    // Drops the waypoints the player at `at` has reached or already walks past.
    void Advance(engine::Vector3 at);
    // The next point to walk toward (planned routes only).
    engine::Vector3 Next() const { return waypoints_.front(); }
    // Metres on the ground from `at` through every waypoint.
    float Metres(engine::Vector3 at) const;

  private:
    int Nearest(engine::Vector3 at) const;
    // Walk lengths from node `start` to every node, and the node before each on its walk.
    void Spread(int start);

    std::vector<engine::Vector3> nodes_;
    std::vector<std::vector<int>> links_;
    std::vector<float> cost_;
    std::vector<int> previous_;
    std::vector<char> done_;
    std::vector<engine::Vector3> waypoints_;
    int place_ = -1;
};
