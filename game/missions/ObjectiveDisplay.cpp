#include "game/missions/ObjectiveDisplay.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ObjectiveDisplay::Reflect(engine::TypeBuilder<ObjectiveDisplay>& t) {
    t.Field("textHeader", &ObjectiveDisplay::textHeader)
        .Field("disscriptionText", &ObjectiveDisplay::disscriptionText)
        .Field("RewardText", &ObjectiveDisplay::RewardText)
        .Field("TitleText", &ObjectiveDisplay::TitleText)
        .Field("textEventCount", &ObjectiveDisplay::textEventCount)
        .Field("icon", &ObjectiveDisplay::icon)
        .Field("CheckBox", &ObjectiveDisplay::CheckBox)
        .Field("Index", &ObjectiveDisplay::Index);
}
