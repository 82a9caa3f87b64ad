#pragma once
// What every level trigger and hook does to report progress: log an event to the stage's event
// manager, named by itself or by the mission manager's objective data of a kind, then ask the mission
// manager to examine the running missions.
#include <memory>
#include <string>

namespace engine {
class Collider;
}

class MissionObjective;

namespace Quellmar::MissionSystem {
class MissionManager;
}

namespace ObjectiveReport {

// A field of the mission manager holding one kind's objective data (objectivePickupLetter, ...).
using DataField = std::shared_ptr<MissionObjective> Quellmar::MissionSystem::MissionManager::*;

// Whether the collider's own object is the player (tag "Player").
bool IsPlayer(const engine::Collider& other);
// Logs `eventType` to the stage's event manager; without one, an error line instead.
void LogEvent(const std::string& eventType);
// Logs the event name of the kind's objective data; `fieldName` names the field in error lines.
void LogEventOf(DataField field, const char* fieldName);
// Lets the mission manager examine the running missions.
void CheckMissions();

}  // namespace ObjectiveReport
