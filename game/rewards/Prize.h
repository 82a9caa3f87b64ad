#pragma once
// The value of a prize wheel sector. The numbers are not in order, and TEN and ZERO do not carry their
// names' values: stored wheels and their sectors rely on these exact numbers.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Reflect.h"

enum class Prize : std::int32_t {
    EMPTY = 0,
    ONE = 1,
    TWO = 2,
    THREE = 3,
    FOUR = 4,
    FIVE = 5,
    SIX = 6,
    SEVEN = 7,
    EIGHT = 8,
    NINE = 9,
    ZERO = 10,
    TEN = 100,
    ELEVEN = 11,
    TWELEVE = 12,
    JACKPOT = 13,
    MYSTRY = 14,
};

template <>
struct engine::EnumTraits<Prize> {
    static constexpr std::array<std::pair<std::string_view, Prize>, 16> entries{{
        {"EMPTY", Prize::EMPTY},
        {"ONE", Prize::ONE},
        {"TWO", Prize::TWO},
        {"THREE", Prize::THREE},
        {"FOUR", Prize::FOUR},
        {"FIVE", Prize::FIVE},
        {"SIX", Prize::SIX},
        {"SEVEN", Prize::SEVEN},
        {"EIGHT", Prize::EIGHT},
        {"NINE", Prize::NINE},
        {"ZERO", Prize::ZERO},
        {"TEN", Prize::TEN},
        {"ELEVEN", Prize::ELEVEN},
        {"TWELEVE", Prize::TWELEVE},
        {"JACKPOT", Prize::JACKPOT},
        {"MYSTRY", Prize::MYSTRY},
    }};
};

// Whether a sector of this value sets the pending prize; EMPTY, ELEVEN and TWELEVE leave it as it was.
constexpr bool Counts(Prize prize) {
    return prize != Prize::EMPTY && prize != Prize::ELEVEN && prize != Prize::TWELEVE;
}
