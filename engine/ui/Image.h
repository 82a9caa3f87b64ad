#pragma once
// A UI picture: a sprite tinted by the colour (from Graphic), drawn whole or partly filled (progress
// bars, radial timers), optionally keeping the sprite's aspect inside the object's rectangle.
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Reflect.h"
#include "engine/media/Graphic.h"
#include "engine/media/Rect.h"
#include "engine/media/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
// How a Filled image reveals itself as fillAmount grows: from the left, from the bottom, or
// clockwise round the centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumTraits<ImageType> {
    static constexpr std::array<std::pair<std::string_view, ImageType>, 2> entries{{
        {"Simple", ImageType::Simple},
        {"Filled", ImageType::Filled},
    }};
};

template <>
struct EnumTraits<FillMethod> {
    static constexpr std::array<std::pair<std::string_view, FillMethod>, 3> entries{{
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360},
    }};
};

class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    // Scene files name it "imageType": "type" names the component itself there.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    bool preserveAspect = false;

    // The filled fraction, always within 0..1 (whatever a scene file wrote).
    float fillAmount() const;
    // Sets the filled fraction, clamped to 0..1; a value that is not a number leaves it unchanged.
    void SetFillAmount(float amount);

    // The part of `rect` the sprite covers: all of it, or with preserveAspect the largest centred
    // rectangle with the sprite's proportions.
    Rect DrawRect(const Rect& rect) const;

    static void Reflect(TypeBuilder<Image>& t);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
