#pragma once
// The guns of the character screen as data: eight of them, numbered 0 to 7, each with its damage,
// fire rate, range, spread and ammunition. A level can name a catalogue asset
// ({"type": "WeaponCatalogue", "weapons": [...]}); without one the built-in eight are used.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"

namespace pkg::character {

// One gun.
struct WeaponData {
    int number = 0;
    std::string name;        // also the item name that gives the gun
    float damage = 10;       // per hit
    float fireRate = 2;      // shots per second
    float range = 20;        // metres
    float spread = 8;        // half-angle in degrees of the cone a shot finds its target in
    int magazine = 12;       // rounds per magazine
    int startAmmo = 48;      // rounds that come with the gun, the first magazine included
    float reloadTime = 1.5;  // seconds to refill the magazine
    std::string ammoItem;    // the item name of its rounds

    static void Reflect(engine::TypeBuilder<WeaponData>& t);
};

class WeaponCatalogue : public engine::Asset {
  public:
    std::vector<WeaponData> weapons;

    const WeaponData* Find(int number) const;
    const WeaponData* FindByName(const std::string& name) const;
    const WeaponData* FindByAmmoItem(const std::string& item) const;

    // The eight guns the game ships with.
    static const WeaponCatalogue& Builtin();

    static void Reflect(engine::TypeBuilder<WeaponCatalogue>& t);
};

}  // namespace pkg::character
