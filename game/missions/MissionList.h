#pragma once
// The objectives of one level, in order, and the level's door entries.
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "game/missions/MissionObjective.h"
#include "game/world/DoorKeysData.h"

class MissionList : public engine::Asset {
  public:
    // The order decides the mission indexes, the detail screen's order and the start-up order.
    std::vector<std::shared_ptr<MissionObjective>> addMissionsObjective;
    std::vector<DoorKeysData> DoorKeys;

    // Registers every door entry with the stage's door registry, then raises the registry's
    // doorkeyEvent on the character kit's global event bus.
    void AddKeyToDictionary();

    static void Reflect(engine::TypeBuilder<MissionList>& t);
};
