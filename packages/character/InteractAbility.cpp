/*
 * Picks the interactable the player would use and runs the attempt on it. FindTarget narrows the
 * scene's candidates to one without changing anything, and TryInteract asks that one, uses it if
 * ready and keeps the outcome for later reading.
 */
#include "packages/character/InteractAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "packages/character/Interactable.h"
#include "packages/character/Sight.h"

namespace pkg::character {

Interactable* InteractAbility::FindTarget(engine::Vector3 facing) const {
    const engine::GameObject& self = gameObject();
    const engine::Vector3 eye = transform().position() + engine::Vector3::Up() * eyeHeight;
    Interactable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Interactable* candidate : engine::Scenes().FindObjectsOfType<Interactable>()) {
        if (!candidate->isActiveAndEnabled()) continue;
        const engine::GameObject& object = candidate->gameObject();
        // Leaves out interactables belonging to the character itself.
        if (IsUnder(object, &self)) continue;
        const engine::Vector3 point = NearestPoint(object, eye);
        const float distance = PlanarDistance(eye, point);
        // A target exactly at `reach` still counts. With candidates at 2.0, 1.5 and 1.5 the second
        // wins, as a tie keeps the earlier one.
        if (distance > reach || distance >= bestDistance) continue;
        // Standing on or against it counts as in front whatever the facing.
        if (distance > 0.05f && PlanarAngle(facing, point - eye) > halfAngle) continue;
        // Tested before `best` is updated, so a blocked candidate cannot hide a farther one in
        // plain view.
        if (!ClearLine(eye, point, &self, &object)) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

Interactable* InteractAbility::TryInteract(engine::Vector3 facing) {
    ++attempts_;
    Interactable* target = FindTarget(facing);
    // The path is copied before the target is asked, while it surely exists.
    lastTarget_ = target ? target->gameObject().Path() : std::string();
    lastReady_ = false;
    if (!target) return nullptr;
    // This reference turns empty if the target is destroyed, where the raw pointer would dangle.
    engine::Ref<Interactable> alive = target;
    lastReady_ = target->IsInteractionReady();
    // Being asked may have ended the target (a one-use lever removing itself).
    if (lastReady_ && alive) target->Interact();
    // Null when the target was destroyed along the way, even though lastTarget_ still holds its
    // path.
    return alive.Get();
}

void InteractAbility::Reflect(engine::TypeBuilder<InteractAbility>& t) {
    t.Field("reach", &InteractAbility::reach)
        .Field("halfAngle", &InteractAbility::halfAngle)
        .Field("eyeHeight", &InteractAbility::eyeHeight);
}

}  // namespace pkg::character
