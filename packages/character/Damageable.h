#pragma once
// What a hit carries, and the interface of everything that can be hurt: the kit's Health and the enemy
// AI's health both take hits through it, so a gun does not need to know which one it met.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Vector.h"

namespace pkg::character {

// The details of one hit.
struct HitInfo {
    engine::Vector3 point;                   // where it landed
    engine::Vector3 direction;               // its direction of travel, on the ground plane
    engine::Ref<engine::GameObject> source;  // who dealt it; empty when nobody did
    int weapon = -1;                         // the gun's number, -1 for anything else
};

// A target that takes damage through its own damage operation.
class Damageable {
  public:
    virtual ~Damageable() = default;
    // Applies `amount` of damage from `hit`.
    virtual void ApplyDamage(float amount, const HitInfo& hit) = 0;
    // Dead targets are not aimed at any more.
    virtual bool IsDead() const = 0;
};

// Where a hit on `object` goes: its kit Health when it has an active one (game components derived
// from it pass the damage on to the others), else its first other active Damageable, else nullptr.
Damageable* DamageReceiverOf(const engine::GameObject& object);
// Whether any Damageable of `object`, enabled or not, reports death: a game health that forwards to
// an enemy's own health may outlive it, and the object is dead all the same.
bool AnyDead(const engine::GameObject& object);

}  // namespace pkg::character
