#pragma once
// The level's bus of named game events: loggers name an event, and every listener registered under
// that exact (case-sensitive) name is told, in registration order. Lives and dies with its level scene.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/missions/CustomGameEvent.h"

namespace Quellmar::MissionSystem {

class EventManager : public engine::Component {
  public:
    // The live event manager; reads null once its scene is gone.
    static inline engine::Ref<EventManager> instance;

    // Tells every listener registered under the name; a new name gains an empty entry.
    void LogEvent(const std::string& eventType);
    // Logs each name in array order.
    void LogEvent(const std::vector<std::string>& eventType);
    // Appends the listener to the name's list, creating the entry when the name is new.
    void AddListenerToEvent(const std::string& eventType, IGameEventListener* listener);
    // Removes the first registration of the listener under the name; never creates an entry.
    void RemoveListenerFromEvent(const std::string& eventType, IGameEventListener* listener);
    // Drops every name together with its listeners.
    void clearAllEvents();
    // Whether the listener is registered under the name.
    bool HasListener(const std::string& eventType, const IGameEventListener* listener) const;
    // Removes every registration of the listener under every name (a listener going away).
    void RemoveListenerEverywhere(IGameEventListener* listener);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<EventManager>& t);

  private:
    void AddEventType(const std::string& eventType);

    // Ordered by name so that a walk over every entry is deterministic.
    std::map<std::string, CustomGameEvent> gameEvents;
};

}  // namespace Quellmar::MissionSystem
