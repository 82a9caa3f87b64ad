#pragma once
// Rewrites a HUD label in its own string: a label rewritten every frame allocates nothing once its
// string has held its longest text.
#include <fmt/format.h>

#include <iterator>
#include <utility>

#include "engine/ui/Text.h"

template <class... Args>
void WriteText(engine::Text& text, fmt::format_string<Args...> format, Args&&... args) {
    text.text.clear();
    fmt::format_to(std::back_inserter(text.text), format, std::forward<Args>(args)...);
}
