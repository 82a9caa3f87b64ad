#pragma once
// The health of a watch guard: the character kit's health that also passes each hit to the enemy AI
// health of the same object (whose death steps report the enemy's kills), plays a random pain sound,
// and at the guard's death reports the watch-guard kill and the gun kind's kill once more.
#include <memory>
#include <vector>

#include "engine/core/Reflect.h"
#include "packages/character/Health.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace pkg::enemy_ai {
class EnemyHealth;
}

class EnemyWatchGuard : public pkg::character::Health {
  public:
    std::vector<std::shared_ptr<engine::AudioClip>> m_DamageSound;
    engine::Ref<engine::AudioSource> m_AudioSource;
    // The enemy AI health of the same object, taken at creation.
    engine::Ref<pkg::enemy_ai::EnemyHealth> enemyHealth;
    bool isDead = false;
    // The guard carries a shotgun (else a machine gun): which kill kind its death counts for.
    bool isShotGun = false;

    void Awake() override;
    // Ignored once dead; otherwise a pain sound, the AI health's damage, the kit's own handling, and the
    // kill reports when the AI health has run out.
    void Damage(float amount, const pkg::character::HitInfo& hit) override;

    static void Reflect(engine::TypeBuilder<EnemyWatchGuard>& t);
};
