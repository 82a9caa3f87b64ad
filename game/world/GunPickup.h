#pragma once
// The character kit's item pickup under the game's own type name, for gun pickups placed in the level;
// it adds no fields and no behaviour.
#include "engine/core/TypeRegistry.h"
#include "packages/character/ItemPickup.h"

class GunPickup : public pkg::character::ItemPickup {
  public:
    static void Reflect(engine::TypeBuilder<GunPickup>& t) {
        t.Field("items", &pkg::character::ItemPickup::items)
            .Field("pickUpOnEnter", &pkg::character::ItemPickup::pickUpOnEnter)
            .Field("destroyOnPickUp", &pkg::character::ItemPickup::destroyOnPickUp);
    }
};
