#pragma once
// The disguise lying in the level: the player walking in puts it on once (and is seen wearing it),
// which logs the wear-clothes objective's event, opens the boss trigger as the letter does and
// removes the clothes.
#include "engine/core/Component.h"

class PickUpClothesListner : public engine::Component {
  public:
    void Awake() override { isPickup = false; }
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool isPickup = false;
};
