#pragma once
// What drives the player character, one value per frame: a move on the ground plane, run, interact,
// fire and an optional aim. Hosts and scripts fill it from engine::Input (PlayerCharacter does this
// itself while `readEngineInput` is set); the autoplay bot clears that flag and writes it directly:
//
//   auto& player = *scene.Find("Player")->GetComponent<pkg::character::PlayerCharacter>();
//   player.readEngineInput = false;
//   player.input.moveZ = 1;        // walk forward (+z) until told otherwise
//   player.input.interact = true;  // one interaction, taken at the next Update
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/math/Vector.h"

namespace pkg::character {

struct CharacterInput {
    float moveX = 0;  // -1..1 along x (right)
    float moveZ = 0;  // -1..1 along z (forward)
    bool run = false;
    bool interact = false;  // pressed: one interaction per press
    bool fire = false;      // held: the gun fires at its own rate
    // Direction to face and fire along; without it the character faces where it moves.
    std::optional<engine::Vector3> aim;

    // Axes "Horizontal" and "Vertical", buttons "Run" and "Fire" held, "Interact" pressed this frame,
    // and an aim along the axes "Aim X" and "Aim Y" (a stick; x right, y forward) when they are set.
    static CharacterInput FromEngineInput(const engine::Input& input);
};

}  // namespace pkg::character
