#pragma once
// Something the player can use by pressing interact near it (a key door, a lever). The interact
// ability asks IsInteractionReady() first and calls Interact() only when it answers true; a door may
// use the question to look at what the player holds.
#include "engine/core/Component.h"

namespace pkg::character {

class Interactable : public engine::Component {
  public:
    // Whether the player may use it now.
    virtual bool IsInteractionReady() { return true; }
    // The player uses it.
    virtual void Interact() = 0;
};

}  // namespace pkg::character
