/*
 * Maps each event name to its listeners and passes a logged name on to them. An entry appears when
 * its name is first logged or listened to, and stays, even when empty, until clearAllEvents.
 * Listeners are held as plain pointers and not owned, so each must be removed before it is
 * destroyed; RemoveListenerEverywhere serves that.
 */
#include "game/missions/EventManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"

namespace Quellmar::MissionSystem {

void EventManager::Awake() {
    EventManager* live = instance.Get();
    // A second manager destroys its own game object and leaves the first one in charge with its
    // listeners.
    if (live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void EventManager::LogEvent(const std::string& eventType) {
    // Events fan out on the frame's hot path: build the trace record only when someone reads it.
    if (auto& trace = engine::Runtime::Current().GetTrace(); trace.Enabled()) {
        trace.Record("event", {{"name", eventType}});
    }
    auto it = gameEvents.find(eventType);
    if (it == gameEvents.end()) {
        // A name nobody listens to yet only gains its empty entry.
        AddEventType(eventType);
        return;
    }
    // A listener may log or register new names during this call: inserting into a std::map leaves
    // `it` valid. The entry itself must not be erased until the call returns.
    it->second.RegisterEvent();
}

void EventManager::LogEvent(const std::vector<std::string>& eventType) {
    for (const std::string& name : eventType) LogEvent(name);
}

void EventManager::AddListenerToEvent(const std::string& eventType, IGameEventListener* listener) {
    auto it = gameEvents.find(eventType);
    // A null listener still creates the entry, though nothing is appended to it.
    if (it == gameEvents.end()) it = gameEvents.emplace(eventType, CustomGameEvent(eventType)).first;
    it->second.AddListener(listener);
}

void EventManager::RemoveListenerFromEvent(const std::string& eventType, IGameEventListener* listener) {
    auto it = gameEvents.find(eventType);
    if (it != gameEvents.end()) it->second.RemoveListener(listener);
}

void EventManager::clearAllEvents() {
    // A mission that calls ListenFromNow after this finds itself unregistered and counts from 0
    // again.
    gameEvents.clear();
}

bool EventManager::HasListener(const std::string& eventType, const IGameEventListener* listener) const {
    auto it = gameEvents.find(eventType);
    return it != gameEvents.end() && it->second.HasListener(listener);
}

void EventManager::RemoveListenerEverywhere(IGameEventListener* listener) {
    // RemoveListener takes out one entry per call, hence the loop for a listener registered more
    // than once.
    for (auto& [name, event] : gameEvents) {
        while (event.HasListener(listener)) event.RemoveListener(listener);
    }
}

void EventManager::AddEventType(const std::string& eventType) {
    gameEvents.emplace(eventType, CustomGameEvent(eventType));
}

void EventManager::Reflect(engine::TypeBuilder<EventManager>& t) {
    // The cast picks the overload for a single name; the bare method name would be ambiguous.
    t.Method("LogEvent", static_cast<void (EventManager::*)(const std::string&)>(&EventManager::LogEvent))
        .Method("clearAllEvents", &EventManager::clearAllEvents)
        .OnRuntimeReset([] { instance.Reset(); });
}

}  // namespace Quellmar::MissionSystem
