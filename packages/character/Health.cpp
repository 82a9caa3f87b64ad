/*
 * Keeps a character's points and carries it through death and return. Damage lowers the points
 * and, when they run out, hands over to OnDeath, which tells the listeners and may start the
 * delayed respawn. The dead flag ties these together: it blocks further damage and healing until
 * Revive clears it.
 */
#include "packages/character/Health.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "packages/character/Respawner.h"

namespace pkg::character {

void Health::Awake() {
    currentHealth = maxHealth;
}

void Health::Damage(float amount, const HitInfo& hit) {
    // Written as !(amount > 0) so that NaN is refused too; infinity needs the separate test.
    if (dead_ || !(amount > 0) || !std::isfinite(amount)) return;
    lastHit_ = hit;
    currentHealth = std::max(0.0f, currentHealth - amount);
    if (currentHealth > 0) return;
    // Set before OnDeath so that a listener dealing damage again returns at the guard above
    // instead of causing a second death.
    dead_ = true;
    ++deaths_;
    OnDeath(hit);
}

void Health::Heal(float amount) {
    if (dead_ || !(amount > 0) || !std::isfinite(amount)) return;
    currentHealth = std::min(maxHealth, currentHealth + amount);
}

void Health::Revive() {
    dead_ = false;
    currentHealth = maxHealth;
}

void Health::OnDeath(const HitInfo& /*hit*/) {
    // A listener may add listeners; walk by index over those present now.
    const std::size_t n = deathListeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied because a listener that adds another may reallocate the vector while this one
        // runs.
        auto listener = deathListeners_[i];
        listener(*this);
    }
    if (respawnOnDeath) StartCoroutine("respawn", RespawnLater());
}

engine::Task Health::RespawnLater() {
    co_await engine::WaitSeconds(respawnDelay);
    // The character may have been revived during the wait.
    if (!dead_) co_return;
    Respawner* respawner = engine::Scenes().FindObjectOfType<Respawner>();
    if (!respawner) {
        engine::Log::Error("'{}' died and the scene has no Respawner to bring it back", gameObject().Path());
        co_return;
    }
    respawner->Respawn();
}

void Health::Reflect(engine::TypeBuilder<Health>& t) {
    t.Field("maxHealth", &Health::maxHealth)
        .Field("respawnOnDeath", &Health::respawnOnDeath)
        .Field("respawnDelay", &Health::respawnDelay);
}

}  // namespace pkg::character
