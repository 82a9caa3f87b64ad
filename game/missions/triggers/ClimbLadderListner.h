#pragma once
// The top of a ladder: the player arriving logs the climb-ladder objective's event once and the trigger goes.
#include "engine/core/Component.h"

class ClimbLadderListner : public engine::Component {
  public:
    void Awake() override { isTrigger = false; }
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool isTrigger = false;
};
