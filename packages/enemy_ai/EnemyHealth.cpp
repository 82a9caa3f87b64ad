#include "packages/enemy_ai/EnemyHealth.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "packages/enemy_ai/EnemyAI.h"

namespace pkg::enemy_ai {

void EnemyHealth::Awake() {
    health = maxHealth;
}

void EnemyHealth::OnEnable() {
    ++appearances_;
}

EnemyAI* EnemyHealth::ai() const {
    return GetComponent<EnemyAI>();
}

void EnemyHealth::ApplyDamage(float amount, const character::HitInfo& /*hit*/) {
    Damage(amount);
}

void EnemyHealth::Damage(float amount) {
    if (dead_ || !(amount > 0) || !std::isfinite(amount)) return;
    health -= amount;
    if (health <= 0) {
        DeathCheck();
        return;
    }
    if (EnemyAI* brain = ai()) brain->Alert();
}

void EnemyHealth::DeathCheck() {
    // Set first: a step that deals damage again (an explosion, a forwarding health) must not die twice.
    dead_ = true;
    engine::Ref<EnemyHealth> self = this;
    if (EnemyAI* brain = ai()) brain->Shutdown();
    RunDeathSteps();
    if (!self) return;  // a step destroyed the enemy
    if (EnemyAI* brain = ai()) brain->KillBase();
    SetEnabled(false);
}

void EnemyHealth::RunDeathSteps() {
    engine::Ref<EnemyHealth> self = this;
    // Walk by index: a step may register another, which runs too.
    for (std::size_t i = 0; i < deathSteps_.size() && self; ++i) {
        auto step = deathSteps_[i];
        step(*this);
    }
    if (!self) return;
    for (EnemyDeathStep* step : gameObject().GetComponents<EnemyDeathStep>()) {
        if (!self) return;
        step->OnEnemyDeath(*this);
    }
}

void EnemyHealth::Reflect(engine::TypeBuilder<EnemyHealth>& t) {
    t.Field("maxHealth", &EnemyHealth::maxHealth).OnRuntimeReset([] { appearances_ = 0; });
}

}  // namespace pkg::enemy_ai
