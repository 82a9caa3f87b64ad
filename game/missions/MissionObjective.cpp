/*
 * Turns an objective asset into a registered mission and describes the asset's fields to the
 * content loader. AddMission passes on only the kind: the model reads its values from the
 * objective data the mission manager holds for that kind, not from this object. The stage's
 * manager must therefore exist before the call, both for the model to be filled and for the kind
 * to be registered.
 */
#include "game/missions/MissionObjective.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "game/missions/MissionManager.h"
#include "game/missions/ObjectiveKinds.h"

void MissionObjective::AddMission() {
    std::shared_ptr<Quellmar::MissionSystem::Mission> model = MakeObjectiveKind(objectiveTypes);
    if (!model) return;
    engine::Log::Debug("objective {} added", engine::EnumName(objectiveTypes));
    // Stored before the pointer is moved on below. Being weak, it keeps nothing alive: without a
    // manager the model dies when this function returns and the reference expires.
    ActivateMission = model;
    if (auto* manager = Quellmar::MissionSystem::MissionManager::instance.Get()) {
        manager->AddMissionType(std::move(model));
    } else {
        engine::Log::Error("objective {} cannot be registered: the level has no mission manager",
                           engine::EnumName(objectiveTypes));
    }
}

void MissionObjective::Reflect(engine::TypeBuilder<MissionObjective>& t) {
    t.Field("objectiveTypes", &MissionObjective::objectiveTypes)
        .Field("mission", &MissionObjective::mission)
        .Field("missionTime", &MissionObjective::missionTime)
        .Field("eventType", &MissionObjective::eventType)
        .Field("descriptionVerb", &MissionObjective::descriptionVerb)
        .Field("descriptionNoun", &MissionObjective::descriptionNoun)
        .Field("minEvents", &MissionObjective::minEvents)
        .Field("score", &MissionObjective::score)
        .Field("timeBased", &MissionObjective::timeBased)
        .Field("isShowSuccessUI", &MissionObjective::isShowSuccessUI)
        .Field("Icon", &MissionObjective::Icon)
        .Field("detailIcon", &MissionObjective::detailIcon)
        .Field("ObjectiveUI", &MissionObjective::ObjectiveUI)
        .Field("successSoundclip", &MissionObjective::successSoundclip)
        .Field("isdependable", &MissionObjective::isdependable)
        .Field("DependMissionObjective", &MissionObjective::DependMissionObjective)
        .Check([](const MissionObjective& objective, engine::LoadContext& ctx) {
            // Of the references, only the row template is required here; a missing icon or sound
            // passes this check.
            if (objective.ObjectiveUI) return;
            ctx.SetField("ObjectiveUI");
            ctx.Error("missing: a started objective shows its row from this template");
        });
}
