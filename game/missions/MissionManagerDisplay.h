#pragma once
// A debug text listing every mission of the stage with its count, clock and result. Asking each
// mission for its screen text also decides its success, so a scene holding this display notices a
// success within a frame of its last needed event.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

class MissionManagerDisplay : public engine::Component {
  public:
    // Takes the text component of its own object.
    void Start() override;
    // The header, then "\n " and the screen text of each mission in the manager's order.
    void Update() override;

    static void Reflect(engine::TypeBuilder<MissionManagerDisplay>& t);

  private:
    std::string textHeader;
    engine::Ref<engine::Text> uiText;
};
