#include "packages/character/InteractAbility.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "packages/character/Interactable.h"
#include "packages/character/Sight.h"

namespace pkg::character {

namespace {

// The point of `target` nearest to `from` on the ground plane, at the height of `from`.
engine::Vector3 NearestPoint(const engine::GameObject& target, engine::Vector3 from) {
    engine::Vector3 best = target.transform().position();
    float bestDistance = std::numeric_limits<float>::infinity();
    bool any = false;
    for (engine::Collider* c : target.GetComponentsInChildren<engine::Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        const engine::Bounds b = c->bounds();
        const engine::Vector3 lo = b.min(), hi = b.max();
        const engine::Vector3 p{std::clamp(from.x, lo.x, hi.x), from.y, std::clamp(from.z, lo.z, hi.z)};
        const float d = PlanarDistance(from, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
            any = true;
        }
    }
    if (!any) best.y = from.y;
    return best;
}

}  // namespace

Interactable* InteractAbility::FindTarget(engine::Vector3 facing) const {
    const engine::GameObject& self = gameObject();
    const engine::Vector3 eye = transform().position() + engine::Vector3::Up() * eyeHeight;
    Interactable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Interactable* candidate : engine::Scenes().FindObjectsOfType<Interactable>()) {
        if (!candidate->isActiveAndEnabled()) continue;
        const engine::GameObject& object = candidate->gameObject();
        if (IsUnder(object, &self)) continue;
        const engine::Vector3 point = NearestPoint(object, eye);
        const float distance = PlanarDistance(eye, point);
        if (distance > reach || distance >= bestDistance) continue;
        // Standing on or against it counts as in front whatever the facing.
        if (distance > 0.05f && PlanarAngle(facing, point - eye) > halfAngle) continue;
        if (!ClearLine(eye, point, &self, &object)) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

Interactable* InteractAbility::TryInteract(engine::Vector3 facing) {
    ++attempts_;
    Interactable* target = FindTarget(facing);
    lastTarget_ = target ? target->gameObject().Path() : std::string();
    lastReady_ = false;
    if (!target) return nullptr;
    engine::Ref<Interactable> alive = target;
    lastReady_ = target->IsInteractionReady();
    // Being asked may have ended the target (a one-use lever removing itself).
    if (lastReady_ && alive) target->Interact();
    return alive.Get();
}

void InteractAbility::Reflect(engine::TypeBuilder<InteractAbility>& t) {
    t.Field("reach", &InteractAbility::reach)
        .Field("halfAngle", &InteractAbility::halfAngle)
        .Field("eyeHeight", &InteractAbility::eyeHeight);
}

}  // namespace pkg::character
