#include "game/world/WorldTypes.h"

#include "game/world/DoorKeyController.h"
#include "game/world/DoorKeysData.h"

void RegisterWorldTypes(engine::TypeRegistry& registry) {
    registry.Component<DoorKeyController>("DoorKeyController");
    registry.Record<DoorKeysData>("DoorKeysData");
}
