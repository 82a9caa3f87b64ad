#pragma once
// What every level trigger and hook does to report progress: log an event to the stage's event
// manager, named by itself or by the mission manager's objective data of a kind, then ask the mission
// manager to examine the running missions.
#include <string>

#include "game/missions/ObjectiveTypes.h"

namespace engine {
class Collider;
}

namespace ObjectiveReport {

// Whether the collider's own object is the player (tag "Player").
bool IsPlayer(const engine::Collider& other);
// Logs `eventType` to the stage's event manager; without one, an error line instead.
void LogEvent(const std::string& eventType);
// Logs the event name of the mission manager's objective data of `kind`.
void LogEventOf(ObjectiveTypes kind);
// Logs the event of every kill objective kind the death of `enemy` counts for, in kDeathReportOrder.
void LogDeathOf(const EnemyTraits& enemy);
// Lets the mission manager examine the running missions.
void CheckMissions();

}  // namespace ObjectiveReport
