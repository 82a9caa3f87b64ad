/*
 * Turns horizontal pointer movement into a yaw of the model. Start sets the rest pose; after that
 * each drag event adds to the target yaw in xDeg and moves the model part of the way towards it.
 */
#include "game/screens/SwipeCharacterControl.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Mathf.h"

void SwipeCharacterControl::Start() {
    transform().SetEulerAngles(DefaultRotation);
}

void SwipeCharacterControl::OnDrag(engine::Vector2 /*point*/) {
    RotateObject();
}

void SwipeCharacterControl::RotateObject() {
    // Subtracting turns the yaw against the sign of the movement: with speed 2, a movement of 3
    // lowers xDeg by 6.
    xDeg -= engine::GetInput().GetAxis("Mouse X") * speed;
    fromRotation = transform().rotation();
    toRotation = engine::Quaternion::Euler(YDeg, xDeg, 0);
    // At 0.02 s per frame and a lerpSpeed of 10 the model covers 0.2 of the remaining turn. The
    // clamp stops a long frame from going past the target.
    const float factor = engine::Mathf::Clamp01(static_cast<float>(engine::Time().deltaTime) * lerpSpeed);
    transform().SetRotation(engine::Quaternion::Lerp(fromRotation, toRotation, factor));
}

void SwipeCharacterControl::Reflect(engine::TypeBuilder<SwipeCharacterControl>& t) {
    ReflectSelectable(t);
    t.Field("speed", &SwipeCharacterControl::speed)
        .Field("lerpSpeed", &SwipeCharacterControl::lerpSpeed)
        .Field("DefaultRotation", &SwipeCharacterControl::DefaultRotation)
        .Field("myCanvas", &SwipeCharacterControl::myCanvas)
        .Method("RotateObject", &SwipeCharacterControl::RotateObject);
}
