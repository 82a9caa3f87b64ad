#pragma once
// What `cellblock validate` checks about a level's missions, beyond each file loading cleanly: each
// mission's door entries match the level's key doors and the keys they need are in the level; each
// mission can be won, every objective's target present in it and reachable on the navigation graph
// from the mission's spawn point through doors whose keys the player can come by on the way; every
// exit that can open is reachable; and the graph's links stay clear of walls.
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"

namespace engine {
class Scene;
}

// The problems of the level scene `level` (built from `sceneFile`, never live) and its mission lists,
// each with the file, object and field a designer fixes; none when the scene holds no mission initiator.
std::vector<engine::ContentError> CheckMissions(const engine::Scene& level, const std::string& sceneFile);
