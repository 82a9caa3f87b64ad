/*
 * Keeps one seen flag per room, index for index with the room list, and two bounding rectangles:
 * one over the whole level, fixed at construction, and one over the seen rooms, which Visit widens
 * as flags turn on.
 */
#include "game/hud/SeenRooms.h"

#include <algorithm>

namespace {

void Grow(engine::Vector2& min, engine::Vector2& max, const SeenRooms::Room& room) {
    min = {std::min(min.x, room.min.x), std::min(min.y, room.min.y)};
    max = {std::max(max.x, room.max.x), std::max(max.y, room.max.y)};
}

bool Near(const SeenRooms::Room& room, engine::Vector2 at, float margin) {
    return at.x >= room.min.x - margin && at.x <= room.max.x + margin && at.y >= room.min.y - margin &&
           at.y <= room.max.y + margin;
}

}  // namespace

// seen_ is sized from the member rooms_, not from the moved-from parameter, so rooms_ must stay
// declared before seen_.
SeenRooms::SeenRooms(std::vector<Room> rooms, float glimpse)
    : rooms_(std::move(rooms)), seen_(rooms_.size(), false), glimpse_(glimpse) {
    if (rooms_.empty()) return;
    // Seeded from a real room: starting at zero would stretch the bounds to the origin for a level
    // lying away from it.
    min_ = rooms_.front().min;
    max_ = rooms_.front().max;
    for (const Room& room : rooms_) Grow(min_, max_, room);
}

bool SeenRooms::Visit(engine::Vector2 at) {
    bool found = false;
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        // With a glimpse of 1, a room spanning x 0 to 4 is found from x 5 but not from x 5.5.
        if (seen_[i] || !Near(rooms_[i], at, glimpse_)) continue;
        seen_[i] = true;
        found = true;
        if (!anySeen_) {
            seenMin_ = rooms_[i].min;
            seenMax_ = rooms_[i].max;
            anySeen_ = true;
        }
        Grow(seenMin_, seenMax_, rooms_[i]);
    }
    return found;
}

bool SeenRooms::InSeenRoom(engine::Vector2 at) const {
    for (std::size_t i = 0; i < rooms_.size(); ++i)
        if (seen_[i] && Near(rooms_[i], at, 0)) return true;
    return false;
}
