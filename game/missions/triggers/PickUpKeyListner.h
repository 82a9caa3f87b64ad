#pragma once
// A key lying in the level: the player walking in takes it once (the key joins the door registry's key
// list), its own event is logged, a pickup sound plays and the key leaves the level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class PickUpKeyListner : public engine::Component {
  public:
    // The key given to the player.
    std::string keyName;
    // The door the key belongs to; read by no behaviour.
    std::string DoorName;
    // The event logged (the eventType of the key objective it counts for).
    std::string eventType;

    void Awake() override { isPickup = false; }
    void OnTriggerEnter(engine::Collider& other) override;
    // Kept for scenes that bind them; they do nothing.
    void AddListner() {}
    void RemoveListner() {}

    static void Reflect(engine::TypeBuilder<PickUpKeyListner>& t);

  private:
    bool isPickup = false;
};
