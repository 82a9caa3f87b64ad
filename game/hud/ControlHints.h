#pragma once
// The controls of the device in use, shown once: the first time a player is in a level and the
// stage runs (not under its objectives), for `seconds` of play, then never again (the player store
// keeps that they were shown). The words follow the device if the player changes it meanwhile.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Text;
}

class ControlHints : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> text;
    std::string keyboardText;
    std::string gamepadText;
    std::string touchText;
    float seconds = 10;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ControlHints>& t);

  private:
    void Hide();

    enum class Phase { Waiting, Showing, Done } phase_ = Phase::Waiting;
    double shownFor_ = 0;
};
