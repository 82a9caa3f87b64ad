#include "game/missions/CustomGameEvent.h"

#include <algorithm>

namespace Quellmar::MissionSystem {

void CustomGameEvent::RegisterEvent() {
    // By index: a listener that registers or removes during the fan-out cannot invalidate the walk.
    for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i]->RegisterEvent();
}

void CustomGameEvent::AddListener(IGameEventListener* listener) {
    if (listener) listeners.push_back(listener);
}

void CustomGameEvent::RemoveListener(IGameEventListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) listeners.erase(it);
}

bool CustomGameEvent::HasListener(const IGameEventListener* listener) const {
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

}  // namespace Quellmar::MissionSystem
