/*
 * Gives the engine's type registry the string name of each class the level world uses, in one
 * function that calls either Component or Record for the class. Each string equals the class's own
 * name, so patrolWayPoint keeps its lower-case first letter.
 */
#include "game/world/WorldTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/DoorKey.h"
#include "game/world/DoorKeyController.h"
#include "game/world/DoorKeysData.h"
#include "game/world/DoorLook.h"
#include "game/world/DoorOpenInteractable.h"
#include "game/world/GunPickup.h"
#include "game/world/MagzineDisplay.h"
#include "game/world/PlayerSkin.h"
#include "game/world/SlidingDoorHorizontal.h"
#include "game/world/SlidingDoorVerticle.h"
#include "game/world/Spawner.h"
#include "game/world/patrolWayPoint.h"

void RegisterWorldTypes(engine::TypeRegistry& registry) {
    registry.Component<DoorKeyController>("DoorKeyController");
    registry.Record<DoorKeysData>("DoorKeysData");
    registry.Component<DoorKey>("DoorKey");
    registry.Component<DoorOpenInteractable>("DoorOpenInteractable");
    registry.Component<DoorLook>("DoorLook");
    registry.Component<PlayerSkin>("PlayerSkin");
    // DoorStatus is nested in DoorOpenInteractable but goes in under its bare name, so the string
    // does not mention the enclosing class.
    registry.Record<DoorOpenInteractable::DoorStatus>("DoorStatus");
    registry.Component<SlidingDoorHorizontal>("SlidingDoorHorizontal");
    registry.Component<SlidingDoorVerticle>("SlidingDoorVerticle");
    registry.Component<Spawner>("Spawner");
    registry.Component<patrolWayPoint>("patrolWayPoint");
    registry.Component<MagzineDisplay>("MagzineDisplay");
    registry.Component<GunPickup>("GunPickup");
}
