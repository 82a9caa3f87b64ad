/*
 * Prepares a runtime for the character kit by installing its event bus and entering the kit's
 * types in that runtime's own registry. The registration can also be called by itself, with a
 * registry and no bus.
 */
#include "packages/character/CharacterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "packages/character/GlobalEvents.h"
#include "packages/character/Health.h"
#include "packages/character/InteractAbility.h"
#include "packages/character/Inventory.h"
#include "packages/character/ItemPickup.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/PlayerLook.h"
#include "packages/character/Respawner.h"
#include "packages/character/Weapon.h"
#include "packages/character/WeaponCatalogue.h"

namespace pkg::character {

// Each type is paired here with a name string, and the call used tells a record, an asset and a
// component apart. A new component of the kit needs its own line here.
void RegisterCharacterTypes(engine::TypeRegistry& registry) {
    registry.Record<ItemEntry>("ItemEntry");
    registry.Record<SpawnLocation>("SpawnLocation");
    registry.Record<WeaponData>("WeaponData");
    registry.Asset<WeaponCatalogue>("WeaponCatalogue");
    registry.Component<PlayerCharacter>("PlayerCharacter");
    registry.Component<PlayerLook>("PlayerLook");
    registry.Component<Health>("Health");
    registry.Component<Inventory>("Inventory");
    registry.Component<Weapon>("Weapon");
    registry.Component<InteractAbility>("InteractAbility");
    registry.Component<ItemPickup>("ItemPickup");
    registry.Component<Respawner>("Respawner");
    registry.Component<NavigationGraph>("NavigationGraph");
}

// Both steps act on the runtime passed in, so another runtime needs its own call.
void InstallCharacter(engine::Runtime& runtime) {
    InstallGlobalEvents(runtime);
    RegisterCharacterTypes(runtime.Types());
}

}  // namespace pkg::character
