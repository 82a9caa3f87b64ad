#pragma once
// What the autoplay pilot is after at one moment, and why: the object to walk into, the door to use,
// the enemy to shoot, a place to look round, or nothing to do yet.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Vector.h"

namespace app::autoplay {

struct PilotGoal {
    enum class Action {
        Wait,     // nothing to do yet (objectives not started)
        Reach,    // walk into the object (a pickup, a trigger, the exit)
        Use,      // walk up to the object and interact with it (a key door)
        Kill,     // hunt the enemy down and shoot it
        Explore,  // walk to a place not yet seen: what is needed may show up there
    };
    Action action = Action::Wait;
    engine::Ref<engine::GameObject> object;  // empty for Wait and Explore
    engine::Vector3 position;                // where to go (Explore) or where the object stood
    // For the transcript and failure messages: "PICKUP_KEY: the key 'CellKey' at Cell_Key".
    std::string why;

    bool SameTarget(const PilotGoal& other) const {
        return action == other.action && object.Get() == other.object.Get() &&
               (object || engine::Vector3::Distance(position, other.position) < 0.5f);
    }
};

}  // namespace app::autoplay
