/*
 * Gives a pickup's item list to an inventory once and then takes the object out of the level.
 * Entering the trigger and calling PickUp both lead to OnPickUp, and `usedUp_` keeps a second
 * arrival from being served.
 */
#include "packages/character/ItemPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace pkg::character {

Inventory* ItemPickup::InventoryOf(const engine::Collider& collider) {
    return collider.gameObject().GetComponentInParent<Inventory>();
}

void ItemPickup::OnTriggerEnter(engine::Collider& other) {
    if (!pickUpOnEnter || usedUp_) return;
    if (Inventory* inventory = InventoryOf(other)) PickUp(*inventory);
}

void ItemPickup::OnPickUp(Inventory& inventory) {
    if (usedUp_) return;
    GiveItems(inventory);
    FinishPickUp();
}

void ItemPickup::GiveItems(Inventory& inventory) const {
    // Add's result is ignored, so an entry that adds nothing does not hold back the rest.
    for (const ItemEntry& entry : items) inventory.Add(entry.item, entry.amount, entry.equip);
}

void ItemPickup::FinishPickUp() {
    if (usedUp_) return;
    usedUp_ = true;
    if (destroyOnPickUp) {
        engine::Destroy(&gameObject());
    } else {
        // `usedUp_` stays set, so activating the object again does not refill it.
        gameObject().SetActive(false);
    }
}

void ItemPickup::Reflect(engine::TypeBuilder<ItemPickup>& t) {
    t.Field("items", &ItemPickup::items)
        .Field("pickUpOnEnter", &ItemPickup::pickUpOnEnter)
        .Field("destroyOnPickUp", &ItemPickup::destroyOnPickUp);
}

}  // namespace pkg::character
