#pragma once
// Places the player: spawn locations are listed per level number, and SpawnPlayer(level) puts the
// player (the scene's, or one made from `playerPrefab` when the scene has none) at the location of
// that level, alive and at rest. After a death, Respawn() does the same for the level last spawned.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace pkg::character {

// Where the player starts in one level.
struct SpawnLocation {
    int level = 0;
    engine::Ref<engine::GameObject> location;

    static void Reflect(engine::TypeBuilder<SpawnLocation>& t);
};

class Respawner : public engine::Component {
  public:
    std::vector<SpawnLocation> spawnLocations;
    // The player of the scene; when empty, the object tagged "Player" carrying a PlayerCharacter.
    engine::Ref<engine::GameObject> player;
    // Made at the spawn location when the scene holds no player.
    engine::PrefabRef playerPrefab;
    // The level SpawnPlayer() and Respawn() use; SpawnPlayer(level) sets it.
    int selectedLevel = 0;

    // Spawns the player for `level`; returns it, or nullptr (with an error line) when there is none.
    engine::GameObject* SpawnPlayer(int level);
    // The same for UI and event bindings, which call void methods.
    void SpawnPlayerForLevel(int level) { SpawnPlayer(level); }
    engine::GameObject* SpawnPlayer() { return SpawnPlayer(selectedLevel); }
    // Brings the player back at the selected level's location with full health.
    engine::GameObject* Respawn();
    // The location of `level`: its entry, else the first entry (with a warning), else the respawner's
    // own object.
    engine::GameObject& LocationFor(int level) const;
    // The player object, if one exists.
    engine::GameObject* FindPlayer() const;

    int spawns() const { return spawns_; }
    int respawns() const { return respawns_; }

    static void Reflect(engine::TypeBuilder<Respawner>& t);

  private:
    int spawns_ = 0;
    int respawns_ = 0;
};

}  // namespace pkg::character
