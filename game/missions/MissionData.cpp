/*
 * Registers the fields of MissionData with the type system under their member names.
 */
#include "game/missions/MissionData.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"

// ActivateMission is the one member not registered, so nothing set through these fields reaches
// it. A new member needs its own line here to be known by name.
void MissionData::Reflect(engine::TypeBuilder<MissionData>& t) {
    t.Field("missionName", &MissionData::missionName)
        .Field("mission", &MissionData::mission)
        .Field("missionTime", &MissionData::missionTime)
        .Field("eventType", &MissionData::eventType)
        .Field("descriptionVerb", &MissionData::descriptionVerb)
        .Field("descriptionNoun", &MissionData::descriptionNoun)
        .Field("minEvents", &MissionData::minEvents)
        .Field("score", &MissionData::score)
        .Field("timeBased", &MissionData::timeBased)
        .Field("Icon", &MissionData::Icon)
        .Field("ObjectiveUI", &MissionData::ObjectiveUI)
        .Field("successSoundclip", &MissionData::successSoundclip)
        .Field("currentObjective", &MissionData::currentObjective);
}
