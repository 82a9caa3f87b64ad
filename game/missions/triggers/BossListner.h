#pragma once
// The prisoner boss's trigger: once the letter or the clothes were taken, the player walking in hands the
// letter over (logs the give-letter objective's event once) and the trigger goes; before that it stays armed
// and silent.
#include "engine/core/Component.h"

class BossListner : public engine::Component {
  public:
    void Awake() override { isPickup = false; }
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool isPickup = false;
};
