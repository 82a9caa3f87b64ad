#pragma once
// The layout of the character selection screen: a slider of items, one item at a time with next and
// previous buttons, or every item on one screen.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Reflect.h"

enum class ScreenName : std::int32_t {
    NONE = 0,
    SLIDER_SCREEN = 1,
    BUTTON_SCREEN = 2,
    ONE_SCREEN = 3,
};

template <>
struct engine::EnumTraits<ScreenName> {
    static constexpr std::array<std::pair<std::string_view, ScreenName>, 4> entries{{
        {"NONE", ScreenName::NONE},
        {"SLIDER_SCREEN", ScreenName::SLIDER_SCREEN},
        {"BUTTON_SCREEN", ScreenName::BUTTON_SCREEN},
        {"ONE_SCREEN", ScreenName::ONE_SCREEN},
    }};
};
