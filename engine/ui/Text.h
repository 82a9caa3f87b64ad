#pragma once
// A UI label: the string, its size, style and alignment inside the object's rectangle, and the
// colour it draws with (from Graphic). The window host renders it; the headless host reads `text`.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Reflect.h"
#include "engine/media/Graphic.h"

namespace engine {

// Where the text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold };

template <>
struct EnumTraits<TextAnchor> {
    static constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> entries{{
        {"UpperLeft", TextAnchor::UpperLeft},
        {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},
        {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter},
        {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},
        {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    }};
};

template <>
struct EnumTraits<FontStyle> {
    static constexpr std::array<std::pair<std::string_view, FontStyle>, 2> entries{{
        {"Normal", FontStyle::Normal},
        {"Bold", FontStyle::Bold},
    }};
};

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    // Drawn round every glyph when its alpha is above 0, so a label over the map reads on any floor.
    Color outline{0, 0, 0, 0};

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace engine
