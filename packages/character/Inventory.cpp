/*
 * Keeps a character's counted items and owned guns in two separate lists, with the weapon
 * catalogue deciding which list a name goes to. Add is the entry point: a gun's name goes to
 * GiveWeapon, an ammunition item to AddAmmo, and the rest to the item list. Rounds found before
 * their gun wait among the items until GiveWeapon moves them into the new slot's reserve. The gun
 * in hand is held as a catalogue number, not as a pointer.
 */
#include "packages/character/Inventory.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace pkg::character {

namespace {
// Counts stay far from overflow whatever a level hands out.
constexpr int kMaxCount = 1'000'000;
// The sum is made in long long so that it cannot overflow int before the cap applies: 999,990 + 30
// gives 1,000,000.
int AddCapped(int a, int b) {
    return static_cast<int>(std::min<long long>(kMaxCount, static_cast<long long>(a) + b));
}
}  // namespace

void ItemEntry::Reflect(engine::TypeBuilder<ItemEntry>& t) {
    t.Field("item", &ItemEntry::item).Field("amount", &ItemEntry::amount).Field("equip", &ItemEntry::equip);
}

const WeaponCatalogue& Inventory::Catalogue() const {
    return weaponCatalogue ? *weaponCatalogue : WeaponCatalogue::Builtin();
}

// The first gun listed goes in hand even without `equip`, since the hands are still empty; a later
// entry with `equip` replaces it.
void Inventory::Awake() {
    for (const ItemEntry& e : startItems) Add(e.item, e.amount, e.equip);
}

bool Inventory::Add(const std::string& item, int amount, bool equip) {
    if (item.empty()) return false;
    amount = std::max(1, amount);
    const WeaponCatalogue& catalogue = Catalogue();
    if (const WeaponData* gun = catalogue.FindByName(item)) {
        // Only the first copy brings the starting rounds; each further one adds a magazine. Three
        // of a gun with magazine 12 and startAmmo 30 end as 12 loaded and 18 + 12 + 12 = 42 in
        // reserve.
        for (int i = 0; i < amount; ++i) GiveWeapon(gun->number, equip && i == 0);
        return true;
    }
    if (const WeaponData* gun = catalogue.FindByAmmoItem(item)) {
        if (AddAmmo(gun->number, amount)) return true;
        // Rounds for a gun not yet owned are kept as items until it is.
    }
    auto it =
        std::find_if(items_.begin(), items_.end(), [&](const InventoryItem& i) { return i.item == item; });
    if (it == items_.end()) {
        items_.push_back({item, std::min(amount, kMaxCount)});
    } else {
        it->amount = AddCapped(it->amount, amount);
    }
    return true;
}

int Inventory::Count(const std::string& item) const {
    // Guns live in `weapons_`, so their names are answered from there.
    if (const WeaponData* gun = Catalogue().FindByName(item)) return HasWeapon(gun->number) ? 1 : 0;
    auto it =
        std::find_if(items_.begin(), items_.end(), [&](const InventoryItem& i) { return i.item == item; });
    return it == items_.end() ? 0 : it->amount;
}

bool Inventory::Remove(const std::string& item, int amount) {
    auto it =
        std::find_if(items_.begin(), items_.end(), [&](const InventoryItem& i) { return i.item == item; });
    if (amount < 1 || it == items_.end() || it->amount < amount) return false;
    it->amount -= amount;
    // An entry at zero is erased, so items() does not list things no longer held.
    if (it->amount == 0) items_.erase(it);
    return true;
}

bool Inventory::GiveWeapon(int number, bool equip) {
    const WeaponData* gun = Catalogue().Find(number);
    if (!gun) {
        engine::Log::Warning("{}: there is no gun number {}", HasOwner() ? gameObject().Path() : "inventory",
                             number);
        return false;
    }
    if (WeaponSlot* owned = Slot(number)) {
        owned->reserve = AddCapped(owned->reserve, gun->magazine);
    } else {
        const int rounds = std::max(0, gun->startAmmo);
        // Starting rounds fill the magazine first: 30 with magazine 12 split into 12 and 18, while
        // 5 split into 5 and 0.
        WeaponSlot slot{number, std::min(rounds, gun->magazine), std::max(0, rounds - gun->magazine)};
        // Rounds picked up before the gun join it now.
        if (!gun->ammoItem.empty()) {
            const int held = Count(gun->ammoItem);
            if (held > 0) {
                Remove(gun->ammoItem, held);
                slot.reserve = AddCapped(slot.reserve, held);
            }
        }
        weapons_.push_back(slot);
    }
    if (equip || equipped_ < 0) equipped_ = number;
    return true;
}

bool Inventory::EquipWeapon(int number) {
    if (!HasWeapon(number)) return false;
    equipped_ = number;
    return true;
}

const WeaponData* Inventory::EquippedData() const {
    return equipped_ < 0 ? nullptr : Catalogue().Find(equipped_);
}

// The pointer goes into `weapons_`, so adding another gun may invalidate it.
WeaponSlot* Inventory::Slot(int number) {
    auto it = std::find_if(weapons_.begin(), weapons_.end(),
                           [&](const WeaponSlot& s) { return s.number == number; });
    return it == weapons_.end() ? nullptr : &*it;
}

const WeaponSlot* Inventory::Slot(int number) const {
    return const_cast<Inventory*>(this)->Slot(number);
}

int Inventory::Ammo(int number) const {
    const WeaponSlot* slot = Slot(number);
    return slot ? slot->magazine + slot->reserve : 0;
}

bool Inventory::AddAmmo(int number, int rounds) {
    WeaponSlot* slot = Slot(number);
    if (!slot || rounds < 1) return false;
    slot->reserve = AddCapped(slot->reserve, rounds);
    return true;
}

void Inventory::Reflect(engine::TypeBuilder<Inventory>& t) {
    t.Field("weaponCatalogue", &Inventory::weaponCatalogue).Field("startItems", &Inventory::startItems);
}

}  // namespace pkg::character
