#pragma once
// Health of a character: points, a damage step that derived components override and call through
// (the game's watch guards do), death once when the points reach 0, and, for the player, a respawn
// through the scene's Respawner a few seconds later.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Task.h"
#include "packages/character/Damageable.h"

namespace pkg::character {

class Health : public engine::Component, public Damageable {
  public:
    float maxHealth = 100;
    // Set to maxHealth when the component awakes and at each revival.
    float currentHealth = 100;
    // After death the scene's Respawner brings the character back after respawnDelay seconds.
    bool respawnOnDeath = false;
    float respawnDelay = 3;

    // The damage step: takes `amount` (ignored unless positive) off the points and dies at 0.
    // Derived components override it and call through with the same arguments.
    virtual void Damage(float amount, const HitInfo& hit);
    void ApplyDamage(float amount, const HitInfo& hit) override { Damage(amount, hit); }
    bool IsDead() const override { return dead_; }
    // Adds points up to maxHealth; the dead are not healed.
    void Heal(float amount);
    // Full points and alive again (the respawner calls it).
    void Revive();
    // Runs once at each death, in the order added.
    void AddDeathListener(std::function<void(Health&)> listener) {
        deathListeners_.push_back(std::move(listener));
    }
    // The last hit taken, and how many deaths there were.
    const HitInfo& lastHit() const { return lastHit_; }
    int deaths() const { return deaths_; }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<Health>& t);

  protected:
    // The death step: listeners, then the respawn when asked for. Runs once per life.
    virtual void OnDeath(const HitInfo& hit);

  private:
    engine::Task RespawnLater();

    std::vector<std::function<void(Health&)>> deathListeners_;
    HitInfo lastHit_;
    bool dead_ = false;
    int deaths_ = 0;
};

}  // namespace pkg::character
