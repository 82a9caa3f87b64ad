// A* with a binary heap of (estimated total, node) and lazy deletion: a node may sit in the heap more
// than once and stale entries are skipped when popped. Straight-line distance never overestimates a
// route made of straight links, so the first time the goal is popped its route is the shortest.
#include "packages/character/PathFinder.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <utility>

namespace pkg::character {

std::vector<int> PathFinder::FindPath(std::span<const engine::Vector3> positions,
                                      const std::vector<std::vector<int>>& neighbours, int from, int to,
                                      const LinkFilter& usable) {
    const int count = static_cast<int>(positions.size());
    if (from < 0 || to < 0 || from >= count || to >= count) return {};
    if (from == to) return {from};

    constexpr float kUnreached = std::numeric_limits<float>::infinity();
    std::vector<float> cost(count, kUnreached);
    std::vector<int> previous(count, -1);
    std::vector<bool> closed(count, false);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;

    auto estimate = [&](int node) { return engine::Vector3::Distance(positions[node], positions[to]); };
    cost[from] = 0;
    open.push({estimate(from), from});
    while (!open.empty()) {
        const int node = open.top().second;
        open.pop();
        if (closed[node]) continue;
        if (node == to) break;
        closed[node] = true;
        if (node >= static_cast<int>(neighbours.size())) continue;
        for (int next : neighbours[node]) {
            if (next < 0 || next >= count || closed[next]) continue;
            if (usable && !usable(node, next)) continue;
            const float through = cost[node] + engine::Vector3::Distance(positions[node], positions[next]);
            if (through >= cost[next]) continue;
            cost[next] = through;
            previous[next] = node;
            open.push({through + estimate(next), next});
        }
    }
    if (cost[to] == kUnreached) return {};

    std::vector<int> path;
    for (int node = to; node != -1; node = previous[node]) path.push_back(node);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace pkg::character
