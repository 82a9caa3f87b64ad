#pragma once
// The game's death steps of an AI enemy, run by the enemy AI health between shutting the AI down and
// killing its base: drop the enemy's item once, then report its kills once, in a fixed order (the gun
// kind's kill, the watch-guard kills, then the boss and the pilot when it is one).
#include "engine/core/Component.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Reflect.h"
#include "game/missions/ObjectiveTypes.h"
#include "packages/enemy_ai/EnemyHealth.h"

class EnemyDeathEvents : public engine::Component, public pkg::enemy_ai::EnemyDeathStep {
  public:
    // What kind of enemy it is.
    bool isShotGunEnemy = false;
    bool isPrisonerBoss = false;
    bool isPilot = false;
    // Dropped at death (a key, a gun), 2 units above the enemy and pushed forward.
    engine::PrefabRef spawnItemOnDeath;
    // The death was reported.
    bool iscallMissionEvents = false;
    // The item was dropped.
    bool isSpawnKey = false;

    void OnEnemyDeath(pkg::enemy_ai::EnemyHealth& health) override;
    // What its death reports, which decides the objectives that count it.
    EnemyTraits Traits() const {
        return {.shotgun = isShotGunEnemy, .prisonerBoss = isPrisonerBoss, .pilot = isPilot};
    }

    static void Reflect(engine::TypeBuilder<EnemyDeathEvents>& t);
};
