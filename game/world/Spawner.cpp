/*
 * Fires once when the player enters: OnTriggerEnter takes a template from NextTemplate for each
 * enemy, SpawnAt places it and gives it a patrol route, and the linked spawners are switched on or
 * off. While a level loads, the check in Reflect applies the same rules on counts, points and
 * templates, so that bad data is reported before play. A change to the choice of templates has to
 * be made in both places.
 */
#include "game/world/Spawner.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "packages/enemy_ai/EnemyAI.h"

const engine::PrefabRef& Spawner::NextTemplate() {
    if (spawntype == 1) return shotGuner;
    // isSpawnBoth says whose turn it is and flips on each call. Starting from false, the calls
    // give shotgunner, machine gunner, shotgunner.
    if (spawntype == 2) {
        const bool machine = isSpawnBoth;
        isSpawnBoth = !isSpawnBoth;
        return machine ? machineGuner : shotGuner;
    }
    // Any kind other than 1 or 2 counts as a machine gunner, not just 0.
    return machineGuner;
}

void Spawner::SpawnAt(const engine::PrefabRef& enemy, engine::GameObject& point) {
    if (!enemy) {
        engine::Log::Error("{}: spawntype {} needs an enemy template that is missing", gameObject().Path(),
                           spawntype);
        return;
    }
    engine::GameObject& spawned =
        engine::Instantiate(*enemy, point.transform().position(), point.transform().rotation());
    if (auto* ai = spawned.GetComponent<pkg::enemy_ai::EnemyAI>()) {
        // The spawn point serves as both the birthplace and the patrol route. An enemy without the
        // AI still stays in the level; only the error is logged.
        ai->PatRolWayPoint = &point;
    } else {
        engine::Log::Error("{}: enemy '{}' from '{}' has no EnemyAI and cannot patrol", gameObject().Path(),
                           spawned.name(), enemy->path());
    }
}

void Spawner::OnTriggerEnter(engine::Collider& other) {
    // Other colliders are turned away before the flag is set, so they do not use up the single
    // firing.
    if (!other.gameObject().CompareTag("Player") || isTriggered) return;
    isTriggered = true;
    // With no enemies to spawn the spawner is spent but passes nothing on: the linked spawners are
    // switched inside the loop below, which is not reached.
    if (numSpawn <= 0) return;
    if (numSpawn > static_cast<int>(spawnPoint.size())) {
        engine::Log::Error("{}: numSpawn {} is more than its {} spawn points; spawning at those there are",
                           gameObject().Path(), numSpawn, spawnPoint.size());
    }
    const int count = std::min(numSpawn, static_cast<int>(spawnPoint.size()));
    for (int i = 0; i < count; ++i) {
        // Called before the point is checked, so a missing point still uses up its turn: with the
        // second of three points missing, kind 2 spawns two shotgunners.
        const engine::PrefabRef& enemy = NextTemplate();
        if (engine::GameObject* point = spawnPoint[static_cast<std::size_t>(i)].Get()) {
            SpawnAt(enemy, *point);
        } else {
            engine::Log::Error("{}: spawn point {} is missing", gameObject().Path(), i);
        }
        // Repeated for every enemy with the same result, and done even when the point is missing.
        if (engine::GameObject* next = activateSpawner.Get()) next->SetActive(true);
        if (engine::GameObject* off = deactivateSpawner.Get()) off->SetActive(false);
        if (engine::GameObject* off = deactivateSpawner2.Get()) off->SetActive(false);
        // Switched off inside the loop, as the chain expects; the spawning goes on in this call.
        gameObject().SetActive(false);
    }
}

namespace {

// A template the spawner uses must be there; any template given must be an enemy with an AI to patrol.
void CheckTemplate(const engine::PrefabRef& enemy, bool used, const char* field, const Spawner& spawner,
                   engine::LoadContext& ctx) {
    // Set before either error below so that the report names the right template field.
    ctx.SetField(field);
    if (!enemy) {
        if (used && spawner.numSpawn > 0)
            ctx.Error("missing: spawntype " + std::to_string(spawner.spawntype) +
                      " spawns enemies from this template");
    } else if (!enemy->root().GetComponent<pkg::enemy_ai::EnemyAI>()) {
        // Applies to a template the spawner would not use as well, as long as one is given.
        ctx.Error("the template \"" + enemy->path() +
                  "\" has no EnemyAI: a spawned enemy needs one to patrol");
    }
}

}  // namespace

void Spawner::Reflect(engine::TypeBuilder<Spawner>& t) {
    t.Field("machineGuner", &Spawner::machineGuner)
        .Field("shotGuner", &Spawner::shotGuner)
        .Field("activateSpawner", &Spawner::activateSpawner)
        .Field("deactivateSpawner", &Spawner::deactivateSpawner)
        .Field("deactivateSpawner2", &Spawner::deactivateSpawner2)
        .Field("spawnPoint", &Spawner::spawnPoint)
        .Field("numSpawn", &Spawner::numSpawn)
        .Field("spawntype", &Spawner::spawntype)
        .Field("isSpawnKey", &Spawner::isSpawnKey)
        .Check([](const Spawner& spawner, engine::LoadContext& ctx) {
            if (spawner.numSpawn > static_cast<int>(spawner.spawnPoint.size())) {
                ctx.SetField("numSpawn");
                ctx.Error(std::to_string(spawner.numSpawn) + " is more than the " +
                          std::to_string(spawner.spawnPoint.size()) + " spawn points; one point per enemy");
            }
            // The negative count is raised to 0 before the cast, which would otherwise make it
            // huge. With 5 enemies and 3 points only the 3 existing points are examined, the
            // surplus having been reported above.
            const std::size_t used =
                std::min(static_cast<std::size_t>(std::max(spawner.numSpawn, 0)), spawner.spawnPoint.size());
            for (std::size_t i = 0; i < used; ++i) {
                if (spawner.spawnPoint[i]) continue;
                ctx.SetField("spawnPoint[" + std::to_string(i) + "]");
                ctx.Error("missing: the place of enemy " + std::to_string(i));
            }
            // Decides which templates are required: kind 2 needs the shotgunner from the first
            // enemy and the machine gunner from the second.
            const bool both = spawner.spawntype == 2;
            CheckTemplate(spawner.shotGuner, spawner.spawntype == 1 || both, "shotGuner", spawner, ctx);
            // Kind 2 starts with a shotgunner: a single enemy needs no machine gunner.
            const bool machine = both ? spawner.numSpawn > 1 : spawner.spawntype != 1;
            CheckTemplate(spawner.machineGuner, machine, "machineGuner", spawner, ctx);
        });
}
