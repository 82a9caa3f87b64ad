/*
 * Samples the engine's input once into a plain CharacterInput, with each axis filtered on the way
 * in.
 */
#include "packages/character/CharacterInput.h"

#include <algorithm>
#include <cmath>

namespace pkg::character {

namespace {
// Tests for finiteness first because clamp would let NaN through; 1.7 becomes 1, NaN becomes 0.
float Axis(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

CharacterInput CharacterInput::FromEngineInput(const engine::Input& input) {
    CharacterInput in;
    in.moveX = Axis(input.GetAxis("Horizontal"));
    in.moveZ = Axis(input.GetAxis("Vertical"));
    in.run = input.GetButton("Run");
    in.fire = input.GetButton("Fire");
    in.interact = input.GetButtonDown("Interact");
    const float aimX = Axis(input.GetAxis("Aim X")), aimZ = Axis(input.GetAxis("Aim Y"));
    // A stick at rest leaves `aim` empty.
    if (aimX != 0 || aimZ != 0) in.aim = engine::Vector3{aimX, 0, aimZ};
    return in;
}

}  // namespace pkg::character
