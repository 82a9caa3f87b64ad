#pragma once
// A weapon pickup that counts for the pick-up-weapon objective: its pickup step logs the objective's
// event between giving the items and leaving the level, and walking into it logs the event once more
// (so a walk-in counts two events, any other way of taking it one).
#include "engine/core/Reflect.h"
#include "packages/character/ItemPickup.h"

class WeaponPickUpQuest : public pkg::character::ItemPickup {
  public:
    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<WeaponPickUpQuest>& t);

  protected:
    void OnPickUp(pkg::character::Inventory& inventory) override;
};
