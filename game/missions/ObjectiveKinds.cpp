/*
 * Connects each objective kind to the manager field holding its data and to the class of its
 * mission. MakeObjectiveKind constructs the class, whose base constructor calls
 * FillMissionFromObjectiveData, which finds the data through FieldOf and copies it into the
 * mission. A live manager with the kind's field set is needed before a mission is made; otherwise
 * an error is logged and the mission stays unfilled. A new kind needs a case in both switches,
 * besides its enum value, name entry and class.
 */
#include "game/missions/ObjectiveKinds.h"

#include "engine/core/Log.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"

using Quellmar::MissionSystem::Mission;
using Quellmar::MissionSystem::MissionManager;

namespace {

using DataField = std::shared_ptr<MissionObjective> MissionManager::*;

// Gives a pointer to member instead of the data, so the choice of field needs no manager. For
// PICKUP_KEY the result is &MissionManager::objectivePickupKey, which the caller reads as
// manager->*field.
DataField FieldOf(ObjectiveTypes kind) {
    // With no default case, a compiler that warns about unhandled enumerators can point out a kind
    // missing here.
    switch (kind) {
        case ObjectiveTypes::KILL_WATCH_GUARD:
            return &MissionManager::objectiveKillWatchGuard;
        case ObjectiveTypes::PICKUP_KEY:
            return &MissionManager::objectivePickupKey;
        case ObjectiveTypes::PICKUP_WEAPON:
            return &MissionManager::objectivePickUpWeapon;
        case ObjectiveTypes::OPEN_GATE:
            return &MissionManager::objectiveOpenGate;
        case ObjectiveTypes::CLIMB_LADDER:
            return &MissionManager::objectiveClimbLadder;
        case ObjectiveTypes::ESCAPE_TUNEL:
            return &MissionManager::objectiveEscapeTunel;
        // Field names do not always follow the kind's name, as here and at ESCAPE_MAIN_DOOR, so
        // take the pairing from this switch.
        case ObjectiveTypes::PICKUP_HALLWAY_KEY:
            return &MissionManager::objectiveHWDPickupKey;
        case ObjectiveTypes::OPEN_HALLWAY_GATE:
            return &MissionManager::objectiveHallWayOpenGate;
        case ObjectiveTypes::KILL_3_WATCH_GUARD:
            return &MissionManager::objectiveKill3WatchGuard;
        case ObjectiveTypes::KILL_5_WATCH_GUARD:
            return &MissionManager::objectiveKill5WatchGuard;
        case ObjectiveTypes::PICKUP_LETTER:
            return &MissionManager::objectivePickupLetter;
        case ObjectiveTypes::GIVE_LETTER_BOSS:
            return &MissionManager::objectiveGiveLetterBoss;
        case ObjectiveTypes::ESCAPE_MAIN_DOOR:
            return &MissionManager::objectiveEscapeMianGate;
        case ObjectiveTypes::KILL_PRISONER_BOSS:
            return &MissionManager::objectiveKillPrisonerBoss;
        case ObjectiveTypes::KILL_PILOT:
            return &MissionManager::objectiveKillPilot;
        case ObjectiveTypes::KILL_3_SHOTGUN:
            return &MissionManager::objectiveKill3ShotGun;
        case ObjectiveTypes::KILL_3_MACHINEGUN:
            return &MissionManager::objectiveKill3MachineGun;
        case ObjectiveTypes::WEAR_CLOTHES:
            return &MissionManager::objectiveWearClothes;
    }
    // Reached by a value that matches no kind, such as 18; the caller then logs an error instead
    // of reading a field.
    return nullptr;
}

}  // namespace

void FillMissionFromObjectiveData(Mission& mission, ObjectiveTypes kind) {
    MissionManager* manager = MissionManager::instance.Get();
    const DataField field = FieldOf(kind);
    // The member access binds tighter than the condition, so the field is read only when both
    // manager and field are non-null. The shared pointer is copied, which keeps the data alive
    // during the fill.
    const std::shared_ptr<MissionObjective> data = manager && field ? manager->*field : nullptr;
    // No live manager, a kind without a field and an empty field all end here. This runs inside a
    // constructor, so the mission still comes into being, without its data.
    if (!data) {
        engine::Log::Error("objective {} has no objective data on the mission manager",
                           engine::EnumName(kind));
        return;
    }
    // The mission keeps a reference to the shared data besides the values copied below.
    mission.missionObjective = data;
    mission.DependMissionObjective = data->DependMissionObjective;
    mission.isdependable = data->isdependable;
    mission.isShowSuccessUI = data->isShowSuccessUI;
    mission.eventType = data->eventType;
    mission.missionTime = data->missionTime;
    mission.descriptionVerb = data->descriptionVerb;
    mission.descriptionNoun = data->descriptionNoun;
    mission.minEvents = data->minEvents;
    mission.score = data->score;
    mission.timeBased = data->timeBased;
    mission.icon = data->Icon;
    mission.successSoundclip = data->successSoundclip;
}

// Each make_shared call also runs the fill, so the mission has its values before the caller sees
// it. CreateFresh builds the same class again and so reads the manager's data anew.
std::shared_ptr<Mission> MakeObjectiveKind(ObjectiveTypes kind) {
    switch (kind) {
        case ObjectiveTypes::KILL_WATCH_GUARD:
            return std::make_shared<KillWatchGuard>();
        case ObjectiveTypes::PICKUP_KEY:
            return std::make_shared<ObjectivePickupKey>();
        case ObjectiveTypes::PICKUP_WEAPON:
            return std::make_shared<ObjectivePickupWeapon>();
        case ObjectiveTypes::OPEN_GATE:
            return std::make_shared<ObjectiveOpenGate>();
        case ObjectiveTypes::CLIMB_LADDER:
            return std::make_shared<ObjectiveClimbLadder>();
        case ObjectiveTypes::ESCAPE_TUNEL:
            return std::make_shared<ObjectiveEscapeTunel>();
        case ObjectiveTypes::PICKUP_HALLWAY_KEY:
            return std::make_shared<ObjectiveHallWayPickupKey>();
        case ObjectiveTypes::OPEN_HALLWAY_GATE:
            return std::make_shared<ObjectiveHallWayOpenGate>();
        case ObjectiveTypes::KILL_3_WATCH_GUARD:
            return std::make_shared<Kill3WatchGuard>();
        case ObjectiveTypes::KILL_5_WATCH_GUARD:
            return std::make_shared<Kill5WatchGuard>();
        case ObjectiveTypes::PICKUP_LETTER:
            return std::make_shared<ObjectivePickupLetter>();
        case ObjectiveTypes::GIVE_LETTER_BOSS:
            return std::make_shared<ObjectiveGiveLetterBoss>();
        case ObjectiveTypes::ESCAPE_MAIN_DOOR:
            return std::make_shared<ObjectiveEscapeMainGate>();
        case ObjectiveTypes::KILL_PRISONER_BOSS:
            return std::make_shared<KillPrisonerBoss>();
        case ObjectiveTypes::KILL_PILOT:
            return std::make_shared<KillPilot>();
        case ObjectiveTypes::KILL_3_SHOTGUN:
            return std::make_shared<Kill3ShotGun>();
        case ObjectiveTypes::KILL_3_MACHINEGUN:
            return std::make_shared<Kill3MachineGun>();
        case ObjectiveTypes::WEAR_CLOTHES:
            return std::make_shared<WearClothes>();
    }
    // AddMission takes null as the sign to stop before it logs or registers anything.
    return nullptr;
}
