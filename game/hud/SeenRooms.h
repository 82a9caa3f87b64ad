#pragma once
// The rooms of a level as ground rectangles and which of them the player has seen: the room the
// player stands in, and any room within a glimpse of them (stepping into a doorway shows the room
// beyond). What has been seen stays seen for the stage.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math/Vector.h"

class SeenRooms {
  public:
    struct Room {
        std::string name;
        engine::Vector2 min, max;  // ground x, z in metres
    };

    SeenRooms() = default;
    SeenRooms(std::vector<Room> rooms, float glimpse);

    // Marks every room within the glimpse of `at` as seen; true when one of them was not before.
    bool Visit(engine::Vector2 at);
    bool Seen(std::size_t room) const { return seen_[room]; }
    // Whether `at` lies inside a room already seen.
    bool InSeenRoom(engine::Vector2 at) const;

    const std::vector<Room>& rooms() const { return rooms_; }
    // The rectangle holding every room; zero-sized without rooms.
    engine::Vector2 min() const { return min_; }
    engine::Vector2 max() const { return max_; }
    // The rectangle holding the rooms seen; zero-sized while none is.
    bool anySeen() const { return anySeen_; }
    engine::Vector2 seenMin() const { return seenMin_; }
    engine::Vector2 seenMax() const { return seenMax_; }

  private:
    std::vector<Room> rooms_;
    std::vector<bool> seen_;
    float glimpse_ = 0;
    engine::Vector2 min_, max_;
    bool anySeen_ = false;
    engine::Vector2 seenMin_, seenMax_;
};
