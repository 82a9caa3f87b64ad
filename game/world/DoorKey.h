#pragma once
// A key marker placed on key objects; it has no behaviour. Its colour enumeration is kept for the
// level files that name it.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class DoorKey : public engine::Component {
  public:
    enum class DOORKEY { KEY_RED = 0, KEY_YELLOW = 1 };
};

template <>
struct engine::EnumTraits<DoorKey::DOORKEY> {
    static constexpr std::array<std::pair<std::string_view, DoorKey::DOORKEY>, 2> entries{
        {{"KEY_RED", DoorKey::DOORKEY::KEY_RED}, {"KEY_YELLOW", DoorKey::DOORKEY::KEY_YELLOW}}};
};
