#pragma once
// The letter lying in the level: the player walking in takes it once, which logs the letter objective's
// event, opens the boss trigger and removes the letter.
#include "engine/core/Component.h"

class PickUpLetterListner : public engine::Component {
  public:
    void Awake() override { isPickup = false; }
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool isPickup = false;
};
