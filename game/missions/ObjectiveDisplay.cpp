/*
 * Passes a press on an objective row to the stage's MissionInitiator and describes the row to the
 * content loader.
 */
#include "game/missions/ObjectiveDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionInitiator.h"

void ObjectiveDisplay::ShowDetailObjectiveUI() {
    if (auto* initiator = Quellmar::MissionSystem::MissionInitiator::instance.Get()) {
        // Index is all that is handed over, so the row must carry its mission's missionIndex
        // before it can be pressed.
        initiator->ShowSelectedObjective(Index);
    } else {
        engine::Log::Error("objective row {}: the level has no MissionInitiator to show its details", Index);
    }
}

void ObjectiveDisplay::Reflect(engine::TypeBuilder<ObjectiveDisplay>& t) {
    // The method is registered by name beside the fields, which lets a button refer to it; that
    // string must stay in step with such bindings.
    t.Field("textHeader", &ObjectiveDisplay::textHeader)
        .Field("disscriptionText", &ObjectiveDisplay::disscriptionText)
        .Field("RewardText", &ObjectiveDisplay::RewardText)
        .Field("TitleText", &ObjectiveDisplay::TitleText)
        .Field("textEventCount", &ObjectiveDisplay::textEventCount)
        .Field("icon", &ObjectiveDisplay::icon)
        .Field("CheckBox", &ObjectiveDisplay::CheckBox)
        .Field("Index", &ObjectiveDisplay::Index)
        .Method("ShowDetailObjectiveUI", &ObjectiveDisplay::ShowDetailObjectiveUI);
}
