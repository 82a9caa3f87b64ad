#pragma once
// What a character carries: items with amounts, the guns it owns with their ammunition, and the gun
// in its hands. Item names given to Add are read against the weapon catalogue: a gun's name gives the
// gun with its starting rounds, a gun's ammunition item adds rounds to it, anything else is counted.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "packages/character/WeaponCatalogue.h"

namespace pkg::character {

// An entry of an item list: what, how many, and whether a gun is taken in hand at once.
struct ItemEntry {
    std::string item;
    int amount = 1;
    bool equip = false;

    static void Reflect(engine::TypeBuilder<ItemEntry>& t);
};

// A counted item.
struct InventoryItem {
    std::string item;
    int amount = 0;
};

// A gun owned, with its rounds.
struct WeaponSlot {
    int number = 0;
    int magazine = 0;  // rounds ready to fire
    int reserve = 0;   // rounds left to reload from
};

class Inventory : public engine::Component {
  public:
    // The guns' data; empty: the built-in eight.
    std::shared_ptr<WeaponCatalogue> weaponCatalogue;
    // Given when the component awakes (a level's starting kit).
    std::vector<ItemEntry> startItems;

    const WeaponCatalogue& Catalogue() const;

    // Adds `amount` (at least 1) of `item` as the class comment says; true when anything was added.
    bool Add(const std::string& item, int amount = 1, bool equip = false);
    // How many of `item` are held; a gun's name counts 1 when the gun is owned.
    int Count(const std::string& item) const;
    bool Has(const std::string& item) const { return Count(item) > 0; }
    // Takes `amount` of a counted item away; false (and nothing taken) when fewer are held.
    bool Remove(const std::string& item, int amount = 1);
    const std::vector<InventoryItem>& items() const { return items_; }

    // Gives gun `number` with its starting rounds (a gun already owned gets one more magazine); it goes
    // in hand with `equip`, or when the hands are empty. False for a number the catalogue does not know.
    bool GiveWeapon(int number, bool equip = false);
    bool HasWeapon(int number) const { return Slot(number) != nullptr; }
    // Takes an owned gun in hand; false for one not owned.
    bool EquipWeapon(int number);
    // The gun in hand, -1 for none.
    int equippedWeapon() const { return equipped_; }
    const WeaponData* EquippedData() const;
    WeaponSlot* Slot(int number);
    const WeaponSlot* Slot(int number) const;
    const std::vector<WeaponSlot>& weapons() const { return weapons_; }
    // Rounds of gun `number`, loaded and in reserve.
    int Ammo(int number) const;
    // Adds rounds to the reserve of an owned gun; false for one not owned.
    bool AddAmmo(int number, int rounds);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<Inventory>& t);

  private:
    std::vector<InventoryItem> items_;
    std::vector<WeaponSlot> weapons_;
    int equipped_ = -1;
};

}  // namespace pkg::character
