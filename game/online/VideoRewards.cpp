/*
 * Describes the nested catalogue document: the item table is built first, then moved into the list
 * table. The element is "VideoRewardsList", while the field is VideoRewardList.
 */
#include "game/online/VideoRewards.h"

const engine::XmlSchema<VideoRewards>& VideoRewards::Schema() {
    static const auto schema = [] {
        auto item = engine::XmlSchema<VideoReward>("VideoReward")
                        .Int("ID", &VideoReward::ID)
                        .String("Name", &VideoReward::Name);
        return engine::XmlSchema<VideoRewards>("VideoRewards")
            .List("VideoRewardsList", &VideoRewards::VideoRewardList, std::move(item));
    }();
    return schema;
}
