#pragma once
// Keeps the player's sprites in step with the character: the walk cycle while it moves, the gun in
// hand (a look of the gun's sprite named after the gun), a flash when hurt, a grey figure while dead,
// and a tracer for each shot. The body's look (the skin) is the game's to choose.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"

namespace engine {
class SpriteRenderer;
class Tracer;
}  // namespace engine

namespace pkg::character {

class PlayerLook : public engine::Component {
  public:
    // The body's sprite and the gun-in-hand's; either may be absent.
    engine::Ref<engine::SpriteRenderer> body;
    engine::Ref<engine::SpriteRenderer> gun;
    engine::Color deadTint{0.45f, 0.45f, 0.5f, 1};

    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<PlayerLook>& t);

  private:
    engine::Vector3 lastPosition_;
    float lastHealth_ = 0;
    int lastShots_ = 0;
};

}  // namespace pkg::character
