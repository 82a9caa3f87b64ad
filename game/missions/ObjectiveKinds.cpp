/*
 * Fills a mission from the objective data found on the mission manager at the moment of
 * construction. CreateFresh constructs again from the kind alone, so a fresh mission takes the
 * manager's present values and nothing from the mission it was called on. MakeObjectiveKind checks
 * the kind before constructing.
 */
#include "game/missions/ObjectiveKinds.h"

#include "engine/core/Log.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"

using Quellmar::MissionSystem::Mission;
using Quellmar::MissionSystem::MissionManager;

ObjectiveKindMission::ObjectiveKindMission(ObjectiveTypes kind) : kind_(kind) {
    MissionManager* manager = MissionManager::instance.Get();
    const std::shared_ptr<MissionObjective> data = manager ? manager->ObjectiveData(kind) : nullptr;
    // A missing manager and missing data end alike: the mission still exists, but none of the
    // values below are copied into it.
    if (!data) {
        engine::Log::Error("objective {} has no objective data on the mission manager", KindName());
        return;
    }
    missionObjective = data;
    DependMissionObjective = data->DependMissionObjective;
    isdependable = data->isdependable;
    isShowSuccessUI = data->isShowSuccessUI;
    eventType = data->eventType;
    missionTime = data->missionTime;
    descriptionVerb = data->descriptionVerb;
    descriptionNoun = data->descriptionNoun;
    minEvents = data->minEvents;
    score = data->score;
    timeBased = data->timeBased;
    icon = data->Icon;
    successSoundclip = data->successSoundclip;
}

std::shared_ptr<Mission> ObjectiveKindMission::CreateFresh() const {
    return std::make_shared<ObjectiveKindMission>(kind_);
}

std::string_view ObjectiveKindMission::KindName() const {
    // Relies on kind_ having a row in the table, which MakeObjectiveKind makes sure of.
    return FindObjectiveKind(kind_)->name;
}

std::shared_ptr<Mission> MakeObjectiveKind(ObjectiveTypes kind) {
    if (!FindObjectiveKind(kind)) return nullptr;
    return std::make_shared<ObjectiveKindMission>(kind);
}
