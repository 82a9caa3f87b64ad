#pragma once
// The tweens scene files use: an object's local position, its local scale, or the alpha of its
// graphics, from `from` to `to` (see Tweener for timing, styles and replay).
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"
#include "engine/media/Graphic.h"
#include "engine/media/Tweener.h"

namespace engine {

// Moves the object's local position.
class TweenPosition final : public Tweener {
  public:
    Vector3 from;
    Vector3 to;

    static void Reflect(TypeBuilder<TweenPosition>& t);

  protected:
    void OnSample(float value) override;
};

// Scales the object (local scale).
class TweenScale final : public Tweener {
  public:
    Vector3 from = Vector3::One();
    Vector3 to = Vector3::One();

    static void Reflect(TypeBuilder<TweenScale>& t);

  protected:
    void OnSample(float value) override;
};

// Fades the colour alpha of the graphics on its object or, when it has none, of every graphic below it
// (inactive ones too, so they show right when they appear). Targets are found each time it is enabled.
class TweenAlpha final : public Tweener {
  public:
    float from = 1;
    float to = 1;

    static void Reflect(TypeBuilder<TweenAlpha>& t);

  protected:
    void OnSample(float value) override;
    void OnTweenEnable() override;

  private:
    std::vector<Ref<Graphic>> targets_;
};

}  // namespace engine
