#pragma once
// Shortest routes over a graph of points joined by two-way links, for walking a level: A* costed by
// straight-line distance between linked points, with that same distance to the goal as its estimate.
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math/Vector.h"

namespace pkg::character {

class PathFinder {
  public:
    // Whether the link from node `a` to node `b` may be walked; callers rule out links they failed on.
    using LinkFilter = std::function<bool(int a, int b)>;

    // The node indices from `from` to `to`, both included, along the shortest route over `neighbours`
    // (the linked nodes of each node) through `positions`. {from} when they are the same node; empty
    // when either index is out of range or no route joins them.
    static std::vector<int> FindPath(std::span<const engine::Vector3> positions,
                                     const std::vector<std::vector<int>>& neighbours, int from, int to,
                                     const LinkFilter& usable = {});
};

}  // namespace pkg::character
