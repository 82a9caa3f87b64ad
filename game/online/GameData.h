#pragma once
// The game's remote configuration record, as the content server's "GameData" document carries it.
// Only the live switch is acted on; the other fields are carried and logged.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/XmlRecord.h"

struct GameData {
    std::int32_t GameID = 0;
    // 1 enables the review features; any other value keeps them off.
    std::int32_t Islive = 0;
    std::optional<std::string> Name;
    std::int32_t Chartboost = 0;
    std::int32_t Leadbolt = 0;
    std::int32_t NetworkBanner = 0;
    std::int32_t NetworkFullScreen = 0;
    // 0: no alternative ad set; non-zero: one is configured.
    std::int32_t AlternativeAdsID = 0;
    std::optional<std::string> AlterAdsName;
    // Unit ids of the alternative ad set, or "No".
    std::optional<std::string> BannerID;
    std::optional<std::string> FullScreenID;

    // True when the record designates the alternative ad set rather than the basic one.
    bool DesignatesAlternativeAds() const;

    // How a "GameData" document fills the record.
    static const engine::XmlSchema<GameData>& Schema();

    bool operator==(const GameData&) const = default;
};
