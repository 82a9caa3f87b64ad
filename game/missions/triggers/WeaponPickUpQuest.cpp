/*
 * Adds the PICKUP_WEAPON report to the item pickup by overriding two of its steps, which share
 * ReportWeapon. Both test IsUsedUp first, so a spent pickup gives and reports nothing.
 */
#include "game/missions/triggers/WeaponPickUpQuest.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/triggers/ObjectiveReport.h"

namespace {

void ReportWeapon() {
    ObjectiveReport::LogEventOf(ObjectiveTypes::PICKUP_WEAPON);
    ObjectiveReport::CheckMissions();
}

}  // namespace

void WeaponPickUpQuest::OnPickUp(pkg::character::Inventory& inventory) {
    if (IsUsedUp()) return;
    GiveItems(inventory);
    ReportWeapon();
    FinishPickUp();
}

void WeaponPickUpQuest::OnTriggerEnter(engine::Collider& other) {
    // A pickup already taken (a second collider of the player entering in the same step) reports nothing.
    if (!pickUpOnEnter || IsUsedUp()) return;
    pkg::character::Inventory* inventory = InventoryOf(other);
    // A collider that yields no inventory leaves the pickup untaken and unreported.
    if (!inventory) return;
    PickUp(*inventory);
    // A free function that touches no member, so it can still run when PickUp has already finished
    // this pickup off.
    ReportWeapon();
}

void WeaponPickUpQuest::Reflect(engine::TypeBuilder<WeaponPickUpQuest>& t) {
    t.Field("items", &pkg::character::ItemPickup::items)
        .Field("pickUpOnEnter", &pkg::character::ItemPickup::pickUpOnEnter)
        .Field("destroyOnPickUp", &pkg::character::ItemPickup::destroyOnPickUp);
}
