#pragma once
// The main gate: the player arriving logs "ObjectiveEscapeMainGate" once and the trigger goes.
#include "engine/core/Component.h"

class MainGateListner : public engine::Component {
  public:
    // The one event the gate logs, whatever the escape objective's data names.
    static constexpr const char* kEvent = "ObjectiveEscapeMainGate";

    void Awake() override { isTrigger = false; }
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool isTrigger = false;
};
