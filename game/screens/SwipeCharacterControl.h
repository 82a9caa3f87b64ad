#pragma once
// Turns the preview model left and right while the player drags across it: a pointer press on the
// preview's picture makes it the pressed widget, and each frame of the drag applies one rotation step.
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"
#include "engine/ui/Selectable.h"

class SwipeCharacterControl : public engine::Selectable {
  public:
    // Degrees of yaw per unit of horizontal pointer movement.
    float speed = 1.0f;
    // How fast the model catches up with the dragged yaw, per second.
    float lerpSpeed = 0;
    // The rest pose, in Euler degrees.
    engine::Vector3 DefaultRotation;
    engine::Ref<engine::GameObject> myCanvas;

    // One step of rotation from this frame's horizontal pointer movement ("Mouse X").
    void RotateObject();

    void Start() override;
    void OnDrag(engine::Vector2 point) override;

    static void Reflect(engine::TypeBuilder<SwipeCharacterControl>& t);

  private:
    float xDeg = 0;
    // Nothing writes it, so the model never pitches.
    float YDeg = 0;
    engine::Quaternion fromRotation;
    engine::Quaternion toRotation;
};
