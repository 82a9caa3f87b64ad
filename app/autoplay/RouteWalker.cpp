// Planning picks the start and end nodes by sight, not only by distance: the nearest node behind a
// wall is no way in. Sight is a line at chest height that only solid colliders block (walls, shut
// doors), so a shut door makes the node beyond it unfit as a start, and the graph walk goes through
// the door's link instead, where the pilot opens it. Progress is the best distance to the next waypoint
// so far; not bettering it by `progressDistance` for `stuckSeconds` of game time is being stuck (a
// paused game makes no one stuck).
#include "app/autoplay/RouteWalker.h"

#include <algorithm>
#include <limits>

#include "packages/character/Sight.h"

namespace app::autoplay {

namespace {

using pkg::character::ClearLine;
using pkg::character::PlanarDistance;

constexpr float kSightHeight = 1.0f;
// A straight walk longer than this is planned over the graph even when the way looks clear.
constexpr float kDirectWalk = 8.0f;

engine::Vector3 Raised(engine::Vector3 p) {
    return {p.x, p.y + kSightHeight, p.z};
}

bool InSight(engine::Vector3 a, engine::Vector3 b, const engine::GameObject* self,
             const engine::GameObject* target) {
    return ClearLine(Raised(a), Raised(b), self, target);
}

}  // namespace

bool RouteWalker::Plan(const pkg::character::NavigationGraph* graph, engine::Vector3 from,
                       engine::Vector3 destination, const engine::GameObject* target,
                       const engine::GameObject* walker, double now) {
    Clear();
    destination_ = destination;
    const auto straight = [&] {
        waypoints_.push_back({"", destination});
        ResetProgress(from, now);
    };
    const bool directClear = InSight(from, destination, walker, target);
    if (directClear && PlanarDistance(from, destination) <= kDirectWalk && !IsBlocked("", "", now)) {
        straight();
        return true;
    }
    if (!graph) {
        straight();
        return false;
    }

    std::string start = graph->NearestNode(from, [&](const std::string& name, engine::Vector3 p) {
        return !IsBlocked("", name, now) && InSight(from, p, walker, nullptr);
    });
    if (start.empty()) start = graph->NearestNode(from);
    std::string goal = graph->NearestNode(destination, [&](const std::string& name, engine::Vector3 p) {
        return !NodeBlocked(name, now) && InSight(p, destination, walker, target);
    });
    if (goal.empty()) goal = graph->NearestNode(destination);
    std::vector<std::string> nodes = graph->FindPath(
        start, goal, [&](const std::string& a, const std::string& b) { return !IsBlocked(a, b, now); });
    if (nodes.empty()) {
        straight();
        return false;
    }
    // Walking back to the first node is pointless when the second one is nearer and in sight.
    if (nodes.size() >= 2) {
        const auto first = graph->NodePosition(nodes[0]);
        const auto second = graph->NodePosition(nodes[1]);
        if (first && second && PlanarDistance(from, *second) < PlanarDistance(*first, *second) &&
            InSight(from, *second, walker, nullptr) && !IsBlocked("", nodes[1], now)) {
            nodes.erase(nodes.begin());
        }
    }
    for (const std::string& node : nodes) waypoints_.push_back({node, *graph->NodePosition(node)});
    waypoints_.push_back({"", destination});
    ResetProgress(from, now);
    return true;
}

void RouteWalker::Clear() {
    waypoints_.clear();
    next_ = 0;
    arrived_ = false;
    stuck_ = false;
}

void RouteWalker::ResetProgress(engine::Vector3 position, double now) {
    stuck_ = false;
    progressSince_ = now;
    bestDistance_ = next_ < waypoints_.size() ? PlanarDistance(position, waypoints_[next_].position)
                                              : std::numeric_limits<float>::infinity();
}

engine::Vector3 RouteWalker::Step(engine::Vector3 position, double now) {
    if (waypoints_.empty()) return {};
    bool advanced = false;
    while (next_ < waypoints_.size() &&
           PlanarDistance(position, waypoints_[next_].position) < arriveDistance) {
        ++next_;
        advanced = true;
    }
    if (next_ >= waypoints_.size()) {
        arrived_ = true;
        stuck_ = false;
        return {};
    }
    if (advanced) ResetProgress(position, now);
    const float distance = PlanarDistance(position, waypoints_[next_].position);
    if (distance < bestDistance_ - progressDistance) {
        bestDistance_ = distance;
        progressSince_ = now;
    }
    stuck_ = now - progressSince_ > stuckSeconds;
    return pkg::character::Flat(waypoints_[next_].position - position).Normalized();
}

RouteWalker::Link RouteWalker::CurrentLink() const {
    if (next_ >= waypoints_.size()) return {};
    return {next_ == 0 ? std::string() : waypoints_[next_ - 1].node, waypoints_[next_].node};
}

void RouteWalker::GiveUpCurrentLink(double until) {
    const Link link = CurrentLink();
    if (next_ >= waypoints_.size()) return;
    if (!link.first.empty() && link.second.empty()) {
        blockedFinalNodes_.push_back({link.first, until});
    } else {
        blockedLinks_.push_back({link, until});
    }
}

void RouteWalker::ClearBlocks() {
    blockedLinks_.clear();
    blockedFinalNodes_.clear();
}

bool RouteWalker::IsBlocked(const std::string& a, const std::string& b, double now) const {
    return std::any_of(blockedLinks_.begin(), blockedLinks_.end(), [&](const auto& entry) {
        const Link& l = entry.first;
        return entry.second > now && ((l.first == a && l.second == b) || (l.first == b && l.second == a));
    });
}

bool RouteWalker::NodeBlocked(const std::string& node, double now) const {
    return std::any_of(blockedFinalNodes_.begin(), blockedFinalNodes_.end(),
                       [&](const auto& entry) { return entry.second > now && entry.first == node; });
}

std::optional<engine::Vector3> RouteWalker::NextWaypoint() const {
    if (next_ >= waypoints_.size()) return std::nullopt;
    return waypoints_[next_].position;
}

}  // namespace app::autoplay
