#pragma once
// Steers the player to a destination the way a person walks a level they know: along the navigation
// graph from the node nearest to them (in sight) to the node nearest the destination (in sight of it),
// then straight on. It only computes the direction to move; the pilot turns that into the player's
// input. It notices when the player stops making progress, so the pilot can open a door or give up
// on the link and walk round by another node.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Vector.h"
#include "packages/character/NavigationGraph.h"

namespace app::autoplay {

class RouteWalker {
  public:
    // A node pair the walk may not use, because the pilot found it impassable (in graph order).
    using Link = std::pair<std::string, std::string>;

    // How close to a waypoint counts as there, on the ground plane.
    float arriveDistance = 0.45f;
    // Without getting this much closer to the waypoint for `stuckSeconds`, the walk is stuck.
    float progressDistance = 0.3f;
    double stuckSeconds = 1.5;

    // Plans a walk from `from` to `destination`. `target` (the object standing there, if any) does not
    // count as blocking the view of it. Links the pilot ruled out are avoided; false when no walk over
    // the graph joins the two (the walk then heads straight for the destination).
    bool Plan(const pkg::character::NavigationGraph* graph, engine::Vector3 from, engine::Vector3 destination,
              const engine::GameObject* target, const engine::GameObject* walker, double now);
    // Forgets the walk (after a respawn or when the destination changes).
    void Clear();
    bool HasPlan() const { return !waypoints_.empty(); }

    // The unit direction to move in on the ground plane from `position`, or zero once arrived.
    engine::Vector3 Step(engine::Vector3 position, double now);
    bool Arrived() const { return arrived_; }
    bool Stuck() const { return stuck_; }
    // Restarts the progress clock (after the pilot did something about being stuck, such as opening a door).
    void ResetProgress(engine::Vector3 position, double now);

    // The link being walked: from the previous waypoint's node to the next one's (empty names for the
    // player's start and the destination itself).
    Link CurrentLink() const;
    // Rules the link being walked out until game time `until`, both ways: a leg between two nodes, the
    // leg from the player's start to the first node (that node is then no start), the last leg (that
    // node is then no way to reach the destination), or the straight walk.
    void GiveUpCurrentLink(double until);
    void ClearBlocks();
    // The waypoint walked to now; empty without a plan or once arrived.
    std::optional<engine::Vector3> NextWaypoint() const;
    engine::Vector3 destination() const { return destination_; }

  private:
    struct Waypoint {
        std::string node;  // empty: the destination itself
        engine::Vector3 position;
    };
    bool IsBlocked(const std::string& a, const std::string& b, double now) const;
    bool NodeBlocked(const std::string& node, double now) const;

    std::vector<Waypoint> waypoints_;
    std::size_t next_ = 0;
    engine::Vector3 destination_;
    bool arrived_ = false;
    bool stuck_ = false;
    float bestDistance_ = 0;
    double progressSince_ = 0;
    std::vector<std::pair<Link, double>> blockedLinks_;
    std::vector<std::pair<std::string, double>> blockedFinalNodes_;
};

}  // namespace app::autoplay
