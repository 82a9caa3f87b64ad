#pragma once
// What an actor can see, drawn on the ground: the part of a circular sector its eyes reach before a
// wall or a closed door. A guard's cone changes colour once it has seen the player; the player's own
// sight (revealsSight) is not drawn itself but leaves everything outside it darker.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Color.h"

namespace engine {

class ViewCone : public Component {
  public:
    float range = 12;         // metres
    float fieldOfView = 120;  // degrees, the whole cone, around the object's facing; 360 sees around
    float eyeHeight = 1.5f;   // metres: low furniture does not block the view, walls do
    Color colour{1, 0.86f, 0.35f, 0.2f};
    Color alertColour{1, 0.18f, 0.12f, 0.32f};
    bool alerted = false;
    bool visible = true;
    bool revealsSight = false;

    static void Reflect(TypeBuilder<ViewCone>& t);
};

}  // namespace engine
