#pragma once
// Reads a stage as a player reads it (the objectives on screen, their counts, what lies where in the
// level, which keys they hold) and picks what to do next: the first open objective, in the order the
// objective list shows them, whose target can be had now; a missing key, letter or gun first when a
// target needs one; the exit once every objective but the escape is done.
#include <string>
#include <vector>

#include "app/autoplay/PilotGoal.h"
#include "engine/core/math/Vector.h"

namespace engine {
class GameObject;
}

namespace Quellmar::MissionSystem {
class Mission;
class MissionManager;
}  // namespace Quellmar::MissionSystem

namespace pkg::character {
class PlayerCharacter;
}

namespace app::autoplay {

class GoalChooser {
  public:
    // Objectives still waiting to start count as open too (a player in a hurry).
    bool hurried = false;

    // The goal for the stage run by `manager`, seen from the player. `unexplored` lists places not yet
    // visited, nearest first, for when the level hides what is needed.
    PilotGoal Choose(const Quellmar::MissionSystem::MissionManager& manager,
                     const pkg::character::PlayerCharacter& player,
                     const std::vector<engine::Vector3>& unexplored) const;

    // "PICKUP_KEY 0/1 'Find the cell key'".
    static std::string Describe(const Quellmar::MissionSystem::Mission& mission);

  private:
    PilotGoal ForObjective(const Quellmar::MissionSystem::Mission& mission,
                           const Quellmar::MissionSystem::MissionManager& manager,
                           const pkg::character::PlayerCharacter& player,
                           const std::vector<engine::GameObject*>& roots, bool& ready) const;
    PilotGoal ForExit(const pkg::character::PlayerCharacter& player,
                      const std::vector<engine::GameObject*>& roots) const;
};

}  // namespace app::autoplay
