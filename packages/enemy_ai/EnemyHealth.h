#pragma once
// Health of an AI enemy: a damage operation and the death check, run once when the health drops to 0
// or below, in this order:
//   1. the AI on the same object shuts down;
//   2. the death steps the game adds: steps registered with AddDeathStep (in registration order),
//      then every EnemyDeathStep component on the object (in component order), so a game component
//      can carry the fields its steps read;
//   3. the AI base is killed and this component disabled.
// Damage after death is ignored. A hit also alerts the AI, which then chases the player.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "packages/character/Damageable.h"

namespace pkg::enemy_ai {

class EnemyAI;
class EnemyHealth;

// A component that takes part in an enemy's death (step 2 above).
class EnemyDeathStep {
  public:
    virtual ~EnemyDeathStep() = default;
    virtual void OnEnemyDeath(EnemyHealth& health) = 0;
};

class EnemyHealth : public engine::Component, public character::Damageable {
  public:
    float maxHealth = 100;
    // Set to maxHealth when the component awakes.
    float health = 100;

    // Takes `amount` (ignored unless positive) off the health and runs the death check at 0 or below.
    void Damage(float amount);
    void ApplyDamage(float amount, const character::HitInfo& hit) override;
    bool IsDead() const override { return dead_; }
    // Adds a death step (step 2), run in registration order.
    void AddDeathStep(std::function<void(EnemyHealth&)> step) { deathSteps_.push_back(std::move(step)); }
    // The AI on the same object, if any.
    EnemyAI* ai() const;

    void Awake() override;
    void OnEnable() override;

    // Goes up each time an enemy's health is switched on (one spawned or woken), so a watcher can tell
    // that enemies appeared without searching the scene.
    static std::uint64_t Appearances() { return appearances_; }

    static void Reflect(engine::TypeBuilder<EnemyHealth>& t);

  protected:
    // Step 2; a derived health overrides it and calls through.
    virtual void RunDeathSteps();

  private:
    void DeathCheck();

    std::vector<std::function<void(EnemyHealth&)>> deathSteps_;
    bool dead_ = false;
    static inline std::uint64_t appearances_ = 0;
};

}  // namespace pkg::enemy_ai
