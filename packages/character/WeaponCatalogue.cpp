/*
 * Looks guns up in a table by number, name or ammo item, scanning in list order so that the first
 * match wins. The table is either the one Builtin makes or one filled through the reflected field,
 * whose entries the check in Reflect examines. Lookups return pointers into `weapons`, which stay
 * valid only while that vector is not changed.
 */
#include "packages/character/WeaponCatalogue.h"

#include <algorithm>
#include <set>

#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"

namespace pkg::character {

void WeaponData::Reflect(engine::TypeBuilder<WeaponData>& t) {
    t.Field("number", &WeaponData::number)
        .Field("name", &WeaponData::name)
        .Field("damage", &WeaponData::damage)
        .Field("fireRate", &WeaponData::fireRate)
        .Field("range", &WeaponData::range)
        .Field("spread", &WeaponData::spread)
        .Field("magazine", &WeaponData::magazine)
        .Field("startAmmo", &WeaponData::startAmmo)
        .Field("reloadTime", &WeaponData::reloadTime)
        .Field("ammoItem", &WeaponData::ammoItem);
}

// The number is compared with the entry's own field, not used as an index, so a catalogue may list
// its guns in any order or leave gaps.
const WeaponData* WeaponCatalogue::Find(int number) const {
    auto it =
        std::find_if(weapons.begin(), weapons.end(), [&](const WeaponData& w) { return w.number == number; });
    return it == weapons.end() ? nullptr : &*it;
}

const WeaponData* WeaponCatalogue::FindByName(const std::string& name) const {
    // Without this, an empty name would match a gun whose name was left unset.
    if (name.empty()) return nullptr;
    auto it =
        std::find_if(weapons.begin(), weapons.end(), [&](const WeaponData& w) { return w.name == name; });
    return it == weapons.end() ? nullptr : &*it;
}

const WeaponData* WeaponCatalogue::FindByAmmoItem(const std::string& item) const {
    // Likewise, a gun without an ammo item must not be found by an empty one.
    if (item.empty()) return nullptr;
    auto it =
        std::find_if(weapons.begin(), weapons.end(), [&](const WeaponData& w) { return w.ammoItem == item; });
    return it == weapons.end() ? nullptr : &*it;
}

const WeaponCatalogue& WeaponCatalogue::Builtin() {
    // Built on the first call and shared by later ones, so pointers found in it last until the
    // program ends.
    static const WeaponCatalogue catalogue = [] {
        // Rows are filled by position and must follow the field order of WeaponData. For the
        // Pistol, 2.5 shots per second means 1 / 2.5 = 0.4 s between shots, and 60 rounds make
        // five magazines of 12.
        WeaponCatalogue c;
        // number, name, damage, rate, range, spread, magazine, ammo, reload, ammo item
        c.weapons = {
            {0, "Pistol", 20, 2.5f, 18, 8, 12, 60, 1.2f, "PistolAmmo"},
            {1, "Revolver", 35, 1.2f, 20, 6, 6, 36, 1.8f, "RevolverAmmo"},
            {2, "SMG", 12, 9, 16, 12, 30, 150, 1.6f, "SMGAmmo"},
            {3, "Shotgun", 60, 1, 9, 20, 6, 36, 2.2f, "ShotgunAmmo"},
            {4, "Golden Rifle", 50, 4, 28, 6, 20, 100, 1.8f, "GoldenAmmo"},
            {5, "Magnum", 45, 1.5f, 22, 5, 8, 48, 1.6f, "MagnumAmmo"},
            {6, "Assault Rifle", 22, 7, 26, 7, 30, 180, 1.8f, "RifleAmmo"},
            {7, "Machine Gun", 25, 10, 24, 10, 60, 240, 2.8f, "MachineGunAmmo"},
        };
        return c;
    }();
    return catalogue;
}

void WeaponCatalogue::Reflect(engine::TypeBuilder<WeaponCatalogue>& t) {
    t.Field("weapons", &WeaponCatalogue::weapons)
        .Check([](const WeaponCatalogue& c, engine::LoadContext& ctx) {
            std::set<int> numbers;
            for (std::size_t i = 0; i < c.weapons.size(); ++i) {
                const WeaponData& w = c.weapons[i];
                ctx.SetField("weapons[" + std::to_string(i) + "]");
                // insert reports false for a number already in the set, so the later entry gets
                // the error. Find would not reach that entry.
                if (!numbers.insert(w.number).second)
                    ctx.Error("gun number " + std::to_string(w.number) + " is listed twice");
                // Written as a negated test so that NaN is refused too. Weapon::Fire divides by
                // this value to get the wait between shots.
                if (!(w.fireRate > 0))
                    ctx.Error("fireRate must be above 0, found " + std::to_string(w.fireRate));
                if (!(w.range > 0)) ctx.Error("range must be above 0, found " + std::to_string(w.range));
                if (w.damage < 0) ctx.Error("damage must not be negative, found " + std::to_string(w.damage));
                // With a magazine of 0, Reload would see it as already full and the gun could not
                // fire.
                if (w.magazine < 1)
                    ctx.Error("magazine must hold at least 1 round, found " + std::to_string(w.magazine));
            }
            ctx.SetField("");
        });
}

}  // namespace pkg::character
