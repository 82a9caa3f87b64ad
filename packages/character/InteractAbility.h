#pragma once
// The player's interact ability: on the interact input, the nearest Interactable within `reach`
// metres and within `halfAngle` degrees of the facing, with nothing solid in between, is asked whether
// it is ready, and only then used. Only the nearest one is asked; one not ready ends the attempt.
// Distance is measured to the nearest point of the target's colliders (so a wide gate counts from its
// edge), or to its position when it has none.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"

namespace pkg::character {

class Interactable;

class InteractAbility : public engine::Component {
  public:
    float reach = 2.5f;
    float halfAngle = 60;
    // Height of the line of sight above the feet.
    float eyeHeight = 1.2f;

    // The attempt described above; returns the interactable asked, or nullptr when none was in reach.
    Interactable* TryInteract(engine::Vector3 facing);
    // The interactable an attempt would ask now.
    Interactable* FindTarget(engine::Vector3 facing) const;

    // What the last attempt found: the target's path (empty when none) and its answer.
    const std::string& lastTarget() const { return lastTarget_; }
    bool lastReady() const { return lastReady_; }
    int attempts() const { return attempts_; }

    static void Reflect(engine::TypeBuilder<InteractAbility>& t);

  private:
    std::string lastTarget_;
    bool lastReady_ = false;
    int attempts_ = 0;
};

}  // namespace pkg::character
