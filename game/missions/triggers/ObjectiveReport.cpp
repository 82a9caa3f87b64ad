/*
 * Turns objective kinds and enemy deaths into event names for the stage's EventManager. LogDeathOf
 * picks the kinds, LogEventOf finds a kind's event name in the MissionManager's data, and LogEvent
 * delivers it. Where a manager or the data is missing, the event is dropped with an error line and
 * the caller carries on. Logging does not itself call for a mission check, so callers run
 * CheckMissions after their events.
 */
#include "game/missions/triggers/ObjectiveReport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/missions/EventManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"

namespace ObjectiveReport {

using Quellmar::MissionSystem::EventManager;
using Quellmar::MissionSystem::MissionManager;

bool IsPlayer(const engine::Collider& other) {
    return other.gameObject().CompareTag("Player");
}

void LogEvent(const std::string& eventType) {
    EventManager* events = EventManager::instance.Get();
    if (!events) {
        engine::Log::Error("event '{}' is lost: the level has no EventManager", eventType);
        return;
    }
    events->LogEvent(eventType);
}

void LogEventOf(ObjectiveTypes kind) {
    const ObjectiveKindInfo* info = FindObjectiveKind(kind);
    // A kind that FindObjectiveKind does not find is dropped without an error line.
    if (!info) return;
    MissionManager* manager = MissionManager::instance.Get();
    if (!manager) {
        engine::Log::Error("the event of {} is lost: the level has no MissionManager", info->dataField);
        return;
    }
    const std::shared_ptr<MissionObjective>& data = manager->ObjectiveData(kind);
    if (!data) {
        engine::Log::Error("the event of {} is lost: the mission manager has no objective data there",
                           info->dataField);
        return;
    }
    LogEvent(data->eventType);
}

// One death can log several events: the outer loop sets the order between victims, and kinds of
// the same victim follow their order in kObjectiveKinds.
void LogDeathOf(const EnemyTraits& enemy) {
    for (Victim victim : kDeathReportOrder) {
        if (!Counts(victim, enemy)) continue;
        for (const ObjectiveKindInfo& info : kObjectiveKinds)
            if (info.victim == victim) LogEventOf(info.kind);
    }
}

void CheckMissions() {
    if (MissionManager* manager = MissionManager::instance.Get()) manager->CheckForMissionComplete();
}

}  // namespace ObjectiveReport
