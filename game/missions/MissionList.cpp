/*
 * Hands a level's door entries to the stage's door registry and announces them with one global
 * event, and describes the list's fields to the loader with checks on both of its vectors. It
 * keeps no state of its own: the registry must be live before the doors are added.
 */
#include "game/missions/MissionList.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/DoorKeyController.h"
#include "packages/character/GlobalEvents.h"

// Without a live registry the error line is all that happens; the event is not raised either.
void MissionList::AddKeyToDictionary() {
    DoorKeyController* registry = DoorKeyController::instance.Get();
    if (!registry) {
        engine::Log::Error("the level has no door registry; its door entries are not registered");
        return;
    }
    for (const DoorKeysData& door : DoorKeys) {
        registry->AddDoorKey(door.DoorKeyName, {door.isPermenentLock, door.isAutoOpen, door.DoorLockInfo});
    }
    // Raised once after the loop, so a listener finds all the level's doors registered, and raised
    // even when DoorKeys is empty.
    pkg::character::GlobalEvents::Get().Raise(registry->doorkeyEvent);
}

void MissionList::Reflect(engine::TypeBuilder<MissionList>& t) {
    t.Field("addMissionsObjective", &MissionList::addMissionsObjective)
        .Field("DoorKeys", &MissionList::DoorKeys)
        .Check([](const MissionList& list, engine::LoadContext& ctx) {
            // The door registry holds one entry per name.
            std::set<std::string> names;
            // With names A, B, A the third insert fails and the error lands on DoorKeys[2].
            for (std::size_t i = 0; i < list.DoorKeys.size(); ++i) {
                if (names.insert(list.DoorKeys[i].DoorKeyName).second) continue;
                ctx.SetField("DoorKeys[" + std::to_string(i) + "].DoorKeyName");
                ctx.Error("door \"" + list.DoorKeys[i].DoorKeyName +
                          "\" is listed twice; one entry per door");
            }
            for (std::size_t i = 0; i < list.addMissionsObjective.size(); ++i) {
                if (list.addMissionsObjective[i]) continue;
                ctx.SetField("addMissionsObjective[" + std::to_string(i) + "]");
                ctx.Error("missing: expected an objective asset");
            }
        });
}
