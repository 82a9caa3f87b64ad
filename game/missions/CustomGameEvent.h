#pragma once
// One named game event and the listeners registered under its name, in registration order.
#include <string>
#include <vector>

#include "game/missions/IGameEventListener.h"

namespace Quellmar::MissionSystem {

class CustomGameEvent {
  public:
    explicit CustomGameEvent(std::string type) : eventType(std::move(type)) {}

    // The event's name.
    std::string eventType;

    // Tells every entry of the list, first to last; a listener registered twice is told twice.
    void RegisterEvent();
    // Appends the listener (also when it is already in the list).
    void AddListener(IGameEventListener* listener);
    // Removes the first entry that is this listener; nothing when there is none.
    void RemoveListener(IGameEventListener* listener);
    // Whether the listener stands in the list at least once.
    bool HasListener(const IGameEventListener* listener) const;

  private:
    std::vector<IGameEventListener*> listeners;
};

}  // namespace Quellmar::MissionSystem
