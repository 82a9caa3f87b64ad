/*
 * Runs an enemy's death steps: it drops the optional item, then logs the kill and has the missions
 * checked. Each half has its own flag, so a repeated call does neither again. Both flags are also
 * content fields, so an enemy can start with either half already spent.
 */
#include "game/missions/triggers/EnemyDeathEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/triggers/ObjectiveReport.h"

void EnemyDeathEvents::OnEnemyDeath(pkg::enemy_ai::EnemyHealth& health) {
    if (spawnItemOnDeath && !isSpawnKey) {
        isSpawnKey = true;
        const engine::Transform& at = health.transform();
        // An enemy at (5, 0, 3) drops its item at (5, 2, 3); an item without a Rigidbody gets no
        // push.
        engine::GameObject& item =
            engine::Instantiate(*spawnItemOnDeath, at.position() + engine::Vector3{0, 2, 0}, at.rotation());
        if (auto* body = item.GetComponent<engine::Rigidbody>()) body->AddForce({0, 0, 6});
    }
    if (iscallMissionEvents) return;
    iscallMissionEvents = true;
    ObjectiveReport::LogDeathOf(Traits());
    ObjectiveReport::CheckMissions();
}

void EnemyDeathEvents::Reflect(engine::TypeBuilder<EnemyDeathEvents>& t) {
    t.Field("isShotGunEnemy", &EnemyDeathEvents::isShotGunEnemy)
        .Field("isPrisonerBoss", &EnemyDeathEvents::isPrisonerBoss)
        .Field("isPilot", &EnemyDeathEvents::isPilot)
        .Field("spawnItemOnDeath", &EnemyDeathEvents::spawnItemOnDeath)
        .Field("iscallMissionEvents", &EnemyDeathEvents::iscallMissionEvents)
        .Field("isSpawnKey", &EnemyDeathEvents::isSpawnKey)
        .Check([](const EnemyDeathEvents& steps, engine::LoadContext& ctx) {
            // A component without an owner passes, as there is no object to search.
            if (!steps.HasOwner() || steps.gameObject().GetComponent<pkg::enemy_ai::EnemyHealth>()) return;
            ctx.Error("the object has no EnemyHealth: the enemy's death steps never run");
        });
}
