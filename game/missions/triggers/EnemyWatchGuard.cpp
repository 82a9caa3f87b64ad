/*
 * Splits a hit on a watch guard between two healths of one object: the EnemyHealth found in Awake
 * takes it first, the inherited Health after it. The AI health decides death: once it has run out,
 * Damage sets isDead, logs the guard's two kill events and asks for one mission check. Without an
 * EnemyHealth, hits still reach the inherited health, but this component logs no kill.
 */
#include "game/missions/triggers/EnemyWatchGuard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "game/missions/triggers/ObjectiveReport.h"
#include "game/shell/DataManager.h"
#include "game/shell/Extensions.h"
#include "packages/enemy_ai/EnemyHealth.h"

void EnemyWatchGuard::Awake() {
    Health::Awake();
    m_AudioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = m_AudioSource.Get()) {
        if (const DataManager* data = DataManager::Instance()) source->volume = data->GameSoundValue;
    }
    enemyHealth = GetComponent<pkg::enemy_ai::EnemyHealth>();
    if (!enemyHealth) {
        engine::Log::Error(
            "{}: a watch guard needs the EnemyHealth of its enemy AI; its kills are not reported",
            gameObject().Path());
    }
}

void EnemyWatchGuard::Damage(float amount, const pkg::character::HitInfo& hit) {
    if (isDead) return;
    engine::AudioSource* source = m_AudioSource.Get();
    // The list must hold a clip before one can be drawn from it.
    if (source && !m_DamageSound.empty()) {
        source->clip = Extensions::GetRandomElement(m_DamageSound);
        if (!source->isPlaying()) source->Play();
    }
    // Held weakly: a death step of the AI health may remove the enemy.
    engine::Ref<EnemyWatchGuard> self = this;
    pkg::enemy_ai::EnemyHealth* ai = enemyHealth.Get();
    if (ai) ai->Damage(amount);
    // With the guard gone, neither its members nor the ai pointer, a component of the same object,
    // may be touched.
    if (!self) return;
    Health::Damage(amount, hit);
    // Judged by the AI health left after the hit: 20 left ends here, 0 goes on to the reports.
    if (!ai || ai->health > 0) return;
    // Set before the reports, so that a further hit returns at the top and this component logs the
    // kill once.
    isDead = true;
    // The guard's own report, besides its AI death steps': the single kill and its gun kind only.
    ObjectiveReport::LogEventOf(ObjectiveTypes::KILL_WATCH_GUARD);
    if (isShotGun) {
        ObjectiveReport::LogEventOf(ObjectiveTypes::KILL_3_SHOTGUN);
    } else {
        ObjectiveReport::LogEventOf(ObjectiveTypes::KILL_3_MACHINEGUN);
    }
    ObjectiveReport::CheckMissions();
}

void EnemyWatchGuard::Reflect(engine::TypeBuilder<EnemyWatchGuard>& t) {
    t.Field("maxHealth", &pkg::character::Health::maxHealth)
        .Field("respawnOnDeath", &pkg::character::Health::respawnOnDeath)
        .Field("respawnDelay", &pkg::character::Health::respawnDelay)
        .Field("m_DamageSound", &EnemyWatchGuard::m_DamageSound)
        .Field("isShotGun", &EnemyWatchGuard::isShotGun)
        .Check([](const EnemyWatchGuard& guard, engine::LoadContext& ctx) {
            // A guard without an owner has no object to search.
            if (!guard.HasOwner() || guard.gameObject().GetComponent<pkg::enemy_ai::EnemyHealth>()) return;
            ctx.SetField("enemyHealth");
            ctx.Error(
                "the object has no EnemyHealth: a watch guard passes its damage to the enemy AI's health");
        });
}
