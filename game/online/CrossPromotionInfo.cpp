/*
 * Maps the fields of a "CrossPromotionInfo" document onto the entry. The table is a function-local
 * static, built on the first call and shared by later ones. The quoted names follow the document's
 * own spelling, "ProtraitImagePath" included.
 */
#include "game/online/CrossPromotionInfo.h"

const engine::XmlSchema<CrossPromotionInfo>& CrossPromotionInfo::Schema() {
    static const auto schema = engine::XmlSchema<CrossPromotionInfo>("CrossPromotionInfo")
                                   .Int("ID", &CrossPromotionInfo::ID)
                                   .String("AdName", &CrossPromotionInfo::AdName)
                                   .String("ProtraitImagePath", &CrossPromotionInfo::ProtraitImagePath)
                                   .String("LandscapeImagePath", &CrossPromotionInfo::LandscapeImagePath)
                                   .String("SmallImagePath", &CrossPromotionInfo::SmallImagePath)
                                   .String("URL", &CrossPromotionInfo::URL);
    return schema;
}
