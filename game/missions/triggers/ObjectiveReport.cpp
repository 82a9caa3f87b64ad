/*
 * Passes progress from the triggers to the stage's event and mission managers, which are looked up
 * afresh on each call. LogEventOf turns a kind of objective into its event name and ends in
 * LogEvent, so both treat a missing event manager alike. Callers log first and then call
 * CheckMissions, so that the examination comes after the event.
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

void LogEventOf(DataField field, const char* fieldName) {
    MissionManager* manager = MissionManager::instance.Get();
    if (!manager) {
        engine::Log::Error("the event of {} is lost: the level has no MissionManager", fieldName);
        return;
    }
    // The member pointer picks the field: &MissionManager::objectivePickupLetter reads
    // manager->objectivePickupLetter, so one function serves all kinds.
    const std::shared_ptr<MissionObjective>& data = manager->*field;
    if (!data) {
        engine::Log::Error("the event of {} is lost: the mission manager has no objective data there",
                           fieldName);
        return;
    }
    LogEvent(data->eventType);
}

void CheckMissions() {
    // Without a manager this does nothing and logs nothing.
    if (MissionManager* manager = MissionManager::instance.Get()) manager->CheckForMissionComplete();
}

}  // namespace ObjectiveReport
