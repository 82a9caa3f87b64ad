#pragma once
// A shot as the eye catches it: a muzzle flash where it leaves the gun, a tracer line to where it
// stopped, and an impact there, all gone after a fraction of a second of game time.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"
#include "engine/media/Sprite.h"

namespace engine {

class Tracer : public Component {
  public:
    Color colour{1, 0.92f, 0.55f, 0.9f};
    float width = 0.07f;    // metres
    float seconds = 0.12f;  // how long a shot stays visible
    std::shared_ptr<Sprite> flash;
    std::shared_ptr<Sprite> impact;
    float flashSize = 0.7f;  // metres
    float impactSize = 0.5f;
    // Where the gun's muzzle is drawn on the actor: metres to the right of the shot's origin and
    // ahead of it, along the shot; the shot is seen leaving there, not from the actor's middle.
    Vector2 muzzle;

    // Shows a shot from `from` (moved to the muzzle) to `to` from now on.
    void Fire(Vector3 from, Vector3 to);

    // The last shot, and how far it has faded at game time `now` (0 just fired, 1 gone).
    Vector3 from() const { return from_; }
    Vector3 to() const { return to_; }
    float Age(double now) const;

    static void Reflect(TypeBuilder<Tracer>& t);

  private:
    Vector3 from_, to_;
    double firedAt_ = -1e9;
};

}  // namespace engine
