#pragma once
// One cross-promotion entry: another game of the publisher, its promotion images (paths relative to
// the content server's base URL) and the page to open when the player takes it up.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/XmlRecord.h"

struct CrossPromotionInfo {
    std::int32_t ID = 0;
    std::optional<std::string> AdName;
    std::optional<std::string> ProtraitImagePath;
    std::optional<std::string> LandscapeImagePath;
    std::optional<std::string> SmallImagePath;
    // The promoted game's store page.
    std::optional<std::string> URL;

    // How a "CrossPromotionInfo" document fills the entry.
    static const engine::XmlSchema<CrossPromotionInfo>& Schema();

    bool operator==(const CrossPromotionInfo&) const = default;
};
