/*
 * Moves the player to the place listed for a level and resets its health and motion. SpawnPlayer
 * picks the place, finds or makes the object, then places and revives it; Respawn repeats that for
 * the stored level. The object used is kept in `player`, so later calls find it first while that
 * reference holds.
 */
#include "packages/character/Respawner.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "packages/character/Health.h"
#include "packages/character/PlayerCharacter.h"

namespace pkg::character {

void SpawnLocation::Reflect(engine::TypeBuilder<SpawnLocation>& t) {
    t.Field("level", &SpawnLocation::level).Field("location", &SpawnLocation::location);
}

engine::GameObject* Respawner::FindPlayer() const {
    // An assigned object is taken as it is, without checking its tag or components.
    if (engine::GameObject* assigned = player.Get()) return assigned;
    for (PlayerCharacter* character : engine::Scenes().FindObjectsOfType<PlayerCharacter>(true)) {
        if (character->gameObject().CompareTag("Player")) return &character->gameObject();
    }
    return nullptr;
}

// An entry whose location is empty counts as missing. With level 1 empty and level 2 set, asking
// for level 1 logs the warning and returns the place of level 2. If a level is listed twice, the
// first entry with a location wins.
engine::GameObject& Respawner::LocationFor(int level) const {
    for (const SpawnLocation& s : spawnLocations) {
        if (s.level == level && s.location) return *s.location;
    }
    for (const SpawnLocation& s : spawnLocations) {
        if (s.location) {
            engine::Log::Warning("{}: no spawn location for level {}; using the one of level {}",
                                 gameObject().Path(), level, s.level);
            return *s.location;
        }
    }
    return gameObject();
}

engine::GameObject* Respawner::SpawnPlayer(int level) {
    // Stored before anything can fail, so a later Respawn uses this level even if this spawn
    // returns nullptr.
    selectedLevel = level;
    const engine::GameObject& location = LocationFor(level);
    const engine::Vector3 position = location.transform().position();
    const engine::Quaternion rotation = location.transform().rotation();
    engine::GameObject* object = FindPlayer();
    if (!object && playerPrefab) object = &engine::Instantiate(*playerPrefab, position, rotation);
    if (!object) {
        engine::Log::Error("{}: there is no player to spawn and no playerPrefab", gameObject().Path());
        return nullptr;
    }
    player = object;
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    object->SetActive(true);
    // Speed from before the spawn would otherwise carry the body away from the spawn point. The
    // three components reset here are optional; an object lacking one is still spawned.
    if (auto* body = object->GetComponent<engine::Rigidbody>()) body->SetVelocity({});
    if (auto* health = object->GetComponent<Health>()) health->Revive();
    if (auto* character = object->GetComponent<PlayerCharacter>()) character->ResetMotion();
    // Respawns pass through here too: one spawn and two respawns give spawns() 3 and respawns() 2.
    ++spawns_;
    engine::Log::Debug("player spawned at '{}' for level {}", location.Path(), level);
    return object;
}

engine::GameObject* Respawner::Respawn() {
    engine::GameObject* object = SpawnPlayer(selectedLevel);
    if (object) ++respawns_;
    return object;
}

// The name SpawnPlayer is bound to the void wrapper, since the real overloads return the object.
void Respawner::Reflect(engine::TypeBuilder<Respawner>& t) {
    t.Field("spawnLocations", &Respawner::spawnLocations)
        .Field("player", &Respawner::player)
        .Field("playerPrefab", &Respawner::playerPrefab)
        .Field("selectedLevel", &Respawner::selectedLevel)
        .Method("SpawnPlayer", &Respawner::SpawnPlayerForLevel);
}

}  // namespace pkg::character
