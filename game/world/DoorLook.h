#pragma once
// Shows a key door's state on its sprite (on the door or a child): "open", "sealed" (locked for good in the
// level played), "locked" (its key not yet found) or "shut" (closed, it opens at a touch: no key needed, or
// the player holds it).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class SpriteRenderer;
}
class DoorOpenInteractable;

class DoorLook : public engine::Component {
  public:
    void Start() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<DoorLook>& t);

  private:
    engine::Ref<DoorOpenInteractable> door_;
    engine::Ref<engine::SpriteRenderer> sprite_;
};
