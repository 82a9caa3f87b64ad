#pragma once
// Geometry on the level's ground plane shared by the player's guns and interaction and by the enemy
// AI: flat directions, angles, and line of sight against solid colliders (walls, closed doors).
#include "engine/core/GameObject.h"
#include "engine/core/math/Vector.h"

namespace pkg::character {

// `v` with its height dropped.
inline engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}
// Distance between two points on the ground plane.
float PlanarDistance(engine::Vector3 a, engine::Vector3 b);
// Angle in degrees between two directions on the ground plane; 0 when either is zero.
float PlanarAngle(engine::Vector3 a, engine::Vector3 b);

// Whether the segment from `from` to `to` is free of solid colliders other than those of `self`
// and `target` (and their descendants). Trigger volumes never block. Without physics it is free.
bool ClearLine(engine::Vector3 from, engine::Vector3 to, const engine::GameObject* self,
               const engine::GameObject* target);

// The point of `target`'s colliders nearest to `from` on the ground plane, at the height of `from`
// (where reach to a wide gate is measured from); its position when it has no collider.
engine::Vector3 NearestPoint(const engine::GameObject& target, engine::Vector3 from);

// Whether `object` is `ancestor` or below it.
bool IsUnder(const engine::GameObject& object, const engine::GameObject* ancestor);

}  // namespace pkg::character
