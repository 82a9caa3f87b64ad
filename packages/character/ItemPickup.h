#pragma once
// A pickup in the level: a trigger volume holding an item list (item, amount, whether to equip). A
// character with an Inventory that walks in takes it when `pickUpOnEnter` is set; other paths (a
// script, an interaction) call PickUp. It is taken once: the pickup step gives the items, marks the
// pickup used up and removes its object (or only deactivates it).
//
// Derived pickups override OnPickUp and call through, or compose it from GiveItems and FinishPickUp
// when they act between the two (the game's weapon pickup logs its objective there).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "packages/character/Inventory.h"

namespace engine {
class Collider;
}

namespace pkg::character {

class ItemPickup : public engine::Component {
  public:
    std::vector<ItemEntry> items;
    bool pickUpOnEnter = true;
    // Destroy the object once taken; otherwise deactivate it.
    bool destroyOnPickUp = true;

    // Hands the pickup to `inventory` through the pickup step.
    void PickUp(Inventory& inventory) { OnPickUp(inventory); }
    bool IsUsedUp() const { return usedUp_; }
    // The inventory of the character a collider belongs to (on its object or an ancestor), or nullptr.
    static Inventory* InventoryOf(const engine::Collider& collider);

    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<ItemPickup>& t);

  protected:
    // The pickup step: nothing once used up; otherwise GiveItems, then FinishPickUp.
    virtual void OnPickUp(Inventory& inventory);
    // Each entry of `items`, in order, to the inventory.
    void GiveItems(Inventory& inventory) const;
    // Marks the pickup used up and takes it out of the level.
    void FinishPickUp();

  private:
    bool usedUp_ = false;
};

}  // namespace pkg::character
