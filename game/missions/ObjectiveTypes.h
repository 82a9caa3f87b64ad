#pragma once
// The eighteen objective kinds of the game.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Reflect.h"

enum class ObjectiveTypes : std::int32_t {
    KILL_WATCH_GUARD = 0,
    PICKUP_KEY = 1,
    PICKUP_WEAPON = 2,
    OPEN_GATE = 3,
    CLIMB_LADDER = 4,
    ESCAPE_TUNEL = 5,
    PICKUP_HALLWAY_KEY = 6,
    OPEN_HALLWAY_GATE = 7,
    KILL_3_WATCH_GUARD = 8,
    KILL_5_WATCH_GUARD = 9,
    PICKUP_LETTER = 10,
    GIVE_LETTER_BOSS = 11,
    ESCAPE_MAIN_DOOR = 12,
    KILL_PRISONER_BOSS = 13,
    KILL_PILOT = 14,
    KILL_3_SHOTGUN = 15,
    KILL_3_MACHINEGUN = 16,
    WEAR_CLOTHES = 17,
};

template <>
struct engine::EnumTraits<ObjectiveTypes> {
    using O = ObjectiveTypes;
    static constexpr std::array<std::pair<std::string_view, O>, 18> entries{{
        {"KILL_WATCH_GUARD", O::KILL_WATCH_GUARD},
        {"PICKUP_KEY", O::PICKUP_KEY},
        {"PICKUP_WEAPON", O::PICKUP_WEAPON},
        {"OPEN_GATE", O::OPEN_GATE},
        {"CLIMB_LADDER", O::CLIMB_LADDER},
        {"ESCAPE_TUNEL", O::ESCAPE_TUNEL},
        {"PICKUP_HALLWAY_KEY", O::PICKUP_HALLWAY_KEY},
        {"OPEN_HALLWAY_GATE", O::OPEN_HALLWAY_GATE},
        {"KILL_3_WATCH_GUARD", O::KILL_3_WATCH_GUARD},
        {"KILL_5_WATCH_GUARD", O::KILL_5_WATCH_GUARD},
        {"PICKUP_LETTER", O::PICKUP_LETTER},
        {"GIVE_LETTER_BOSS", O::GIVE_LETTER_BOSS},
        {"ESCAPE_MAIN_DOOR", O::ESCAPE_MAIN_DOOR},
        {"KILL_PRISONER_BOSS", O::KILL_PRISONER_BOSS},
        {"KILL_PILOT", O::KILL_PILOT},
        {"KILL_3_SHOTGUN", O::KILL_3_SHOTGUN},
        {"KILL_3_MACHINEGUN", O::KILL_3_MACHINEGUN},
        {"WEAR_CLOTHES", O::WEAR_CLOTHES},
    }};
};
