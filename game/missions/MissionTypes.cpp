/*
 * Binds the mission system's classes to the names under which the type registry knows them, then
 * hands the same registry on for the triggers.
 */
#include "game/missions/MissionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/EventManager.h"
#include "game/missions/Initialization.h"
#include "game/missions/MissionData.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionManagerDisplay.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/MissionSuccessUI.h"
#include "game/missions/ObjectiveDisplay.h"
#include "game/missions/triggers/TriggerTypes.h"

void RegisterMissionTypes(engine::TypeRegistry& registry) {
    // The names are plain strings that carry no namespace: renaming a class leaves them as they
    // are, while editing a string changes the registered name.
    registry.Component<Quellmar::MissionSystem::EventManager>("EventManager");
    registry.Component<Quellmar::MissionSystem::MissionManager>("MissionManager");
    registry.Component<ObjectiveDisplay>("ObjectiveDisplay");
    registry.Component<MissionSuccessUI>("MissionSuccessUI");
    registry.Asset<MissionObjective>("MissionObjective");
    registry.Asset<MissionList>("MissionList");
    registry.Record<MissionData>("MissionData");
    registry.Component<Quellmar::MissionSystem::MissionInitiator>("MissionInitiator");
    registry.Component<Initialization>("Initialization");
    registry.Component<MissionManagerDisplay>("MissionManagerDisplay");
    // Triggers are registered by their own function, so a new trigger type belongs there and not
    // in the list above.
    RegisterTriggerTypes(registry);
}
