#pragma once
// A one-shot trigger volume that brings enemies into the level the first time the player walks in:
// numSpawn enemies from the machine-gunner and shotgunner templates at the spawn points in order, each
// patrolling the children of its spawn point. Firing also arms and disarms other spawners, which is how
// chains of spawners are built, and switches this one off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

class Spawner : public engine::Component {
  public:
    // Enemy of kind 0.
    engine::PrefabRef machineGuner;
    // Enemy of kind 1.
    engine::PrefabRef shotGuner;
    // Switched on when this spawner fires; may be absent.
    engine::Ref<engine::GameObject> activateSpawner;
    // Switched off when this spawner fires; may be absent.
    engine::Ref<engine::GameObject> deactivateSpawner;
    engine::Ref<engine::GameObject> deactivateSpawner2;
    // Where the enemies appear, in order; each one's children are its patrol route.
    std::vector<engine::Ref<engine::GameObject>> spawnPoint;
    // Total number of spawn.
    int numSpawn = 0;
    // 0. machine gunner  1. shotgunner  2. both (alternating, shotgunner first).
    int spawntype = 0;
    // Not read by the logic.
    bool isSpawnKey = false;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<Spawner>& t);

  private:
    // The template of the next enemy, by spawntype.
    const engine::PrefabRef& NextTemplate();
    void SpawnAt(const engine::PrefabRef& enemy, engine::GameObject& point);

    bool isTriggered = false;
    // Kind 2's alternation: false = shotgunner next.
    bool isSpawnBoth = false;
};
