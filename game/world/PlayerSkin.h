#pragma once
// Dresses the player in the skin chosen on the character screen: the body sprite's look "skin1",
// "skin2" or "skin3", read from the stored choice when the level starts; the look "disguise" once the
// player puts on the guard uniform.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class SpriteRenderer;
}

class PlayerSkin : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> body;

    void Start() override;
    // Shows the player in the guard uniform for the rest of the stage.
    void PutOnDisguise();

    static void Reflect(engine::TypeBuilder<PlayerSkin>& t);
};
