#pragma once
// The way the guidance arrow shows: along the level's navigation graph from where the player stands to
// the nearest of some places, as the points still to walk through, and how far that is.
#include <optional>
#include <vector>

#include "engine/core/math/Vector.h"

namespace pkg::character {
class NavigationGraph;
}

struct GuideRoute {
    // Which of the places asked about it leads to.
    int place = -1;
    // Graph nodes still ahead, then the place itself; never empty.
    std::vector<engine::Vector3> waypoints;

    // The shortest walk over `graph` from `from` to any of `places` (in from the node nearest each
    // end); empty when there is no place or no walk joins them.
    static std::optional<GuideRoute> Plan(const pkg::character::NavigationGraph& graph, engine::Vector3 from,
                                          const std::vector<engine::Vector3>& places);

    // Drops the waypoints the player at `at` has reached or already walks past.
    void Advance(engine::Vector3 at);
    // The next point to walk toward.
    engine::Vector3 Next() const { return waypoints.front(); }
    // Metres on the ground from `at` through every waypoint.
    float Metres(engine::Vector3 at) const;
};
