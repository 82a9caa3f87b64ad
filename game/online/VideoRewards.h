#pragma once
// The content server's video reward catalogue: entries pairing a numeric id with a name, in the
// order of the "VideoRewards" document.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/XmlRecord.h"

// One catalogue entry.
struct VideoReward {
    std::int32_t ID = 0;
    std::optional<std::string> Name;

    bool operator==(const VideoReward&) const = default;
};

// The catalogue: no list until a document with a "VideoRewardsList" has applied.
struct VideoRewards {
    std::optional<std::vector<VideoReward>> VideoRewardList;

    // How a "VideoRewards" document fills the catalogue.
    static const engine::XmlSchema<VideoRewards>& Schema();

    bool operator==(const VideoRewards&) const = default;
};
