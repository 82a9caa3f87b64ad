#pragma once
// Shows a key door's state on its sprite (on the door or a child): "open", "sealed" (locked for good in the
// level played), "locked" (its key not yet found) or "shut" (closed, it opens at a touch).
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class DoorLook : public engine::Component {
  public:
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<DoorLook>& t);
};
