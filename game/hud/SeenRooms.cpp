#include "game/hud/SeenRooms.h"

#include <algorithm>

namespace {

bool Near(const SeenRooms::Room& room, engine::Vector2 at, float margin) {
    return at.x >= room.min.x - margin && at.x <= room.max.x + margin && at.y >= room.min.y - margin &&
           at.y <= room.max.y + margin;
}

}  // namespace

SeenRooms::SeenRooms(std::vector<Room> rooms, float glimpse)
    : rooms_(std::move(rooms)), seen_(rooms_.size(), false), glimpse_(glimpse) {
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        const Room& room = rooms_[i];
        min_ =
            i == 0 ? room.min : engine::Vector2{std::min(min_.x, room.min.x), std::min(min_.y, room.min.y)};
        max_ =
            i == 0 ? room.max : engine::Vector2{std::max(max_.x, room.max.x), std::max(max_.y, room.max.y)};
    }
}

bool SeenRooms::Visit(engine::Vector2 at) {
    bool found = false;
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        if (seen_[i] || !Near(rooms_[i], at, glimpse_)) continue;
        seen_[i] = true;
        found = true;
    }
    return found;
}

bool SeenRooms::InSeenRoom(engine::Vector2 at) const {
    for (std::size_t i = 0; i < rooms_.size(); ++i)
        if (seen_[i] && Near(rooms_[i], at, 0)) return true;
    return false;
}
