#pragma once
// The level scene's start-up: once before the first frame it removes the menu banners, sets up the
// stage through the mission initiator and opens the objective panel, which holds the level still
// (time scale 0) until the player closes it.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class Initialization : public engine::Component {
  public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<Initialization>& t);
};
