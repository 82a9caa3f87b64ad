#pragma once
// One door entry of a level's objective list: the door's name and its state in that level.
#include <string>

#include "engine/core/TypeRegistry.h"

struct DoorKeysData {
    std::string DoorKeyName;
    bool isPermenentLock = false;
    bool isAutoOpen = false;
    std::string DoorLockInfo;

    static void Reflect(engine::TypeBuilder<DoorKeysData>& t) {
        t.Field("DoorKeyName", &DoorKeysData::DoorKeyName)
            .Field("isPermenentLock", &DoorKeysData::isPermenentLock)
            .Field("isAutoOpen", &DoorKeysData::isAutoOpen)
            .Field("DoorLockInfo", &DoorKeysData::DoorLockInfo);
    }
};
