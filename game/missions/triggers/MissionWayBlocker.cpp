/*
 * Switches the object off at Start unless the played mission's number is in missionBlocker; an
 * empty list therefore switches it off in every level, and a listed level leaves its active state
 * untouched.
 */
#include "game/missions/triggers/MissionWayBlocker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/MissionInitiator.h"

void MissionWayBlocker::Start() {
    const int level = Quellmar::MissionSystem::MissionInitiator::PlayedMission();
    const bool present =
        std::find(missionBlocker.begin(), missionBlocker.end(), level) != missionBlocker.end();
    if (!present) gameObject().SetActive(false);
}

void MissionWayBlocker::Reflect(engine::TypeBuilder<MissionWayBlocker>& t) {
    t.Field("missionBlocker", &MissionWayBlocker::missionBlocker);
}
