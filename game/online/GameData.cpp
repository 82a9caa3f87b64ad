/*
 * Maps the "GameData" document's fields onto the record and decides whether the record selects the
 * alternative ad set.
 */
#include "game/online/GameData.h"

// A null unit id differs from "No", so it does not block the result: ad set 3 with a null banner
// and full-screen id "x" gives true, while a banner of "No" gives false.
bool GameData::DesignatesAlternativeAds() const {
    return AlternativeAdsID != 0 && BannerID != "No" && FullScreenID != "No";
}

const engine::XmlSchema<GameData>& GameData::Schema() {
    // Built once, on the first call, then shared by later calls.
    static const auto schema = engine::XmlSchema<GameData>("GameData")
                                   .Int("GameID", &GameData::GameID)
                                   .Int("Islive", &GameData::Islive)
                                   .String("Name", &GameData::Name)
                                   .Int("Chartboost", &GameData::Chartboost)
                                   .Int("Leadbolt", &GameData::Leadbolt)
                                   .Int("NetworkBanner", &GameData::NetworkBanner)
                                   .Int("NetworkFullScreen", &GameData::NetworkFullScreen)
                                   .Int("AlternativeAdsID", &GameData::AlternativeAdsID)
                                   .String("AlterAdsName", &GameData::AlterAdsName)
                                   .String("BannerID", &GameData::BannerID)
                                   .String("FullScreenID", &GameData::FullScreenID);
    return schema;
}
