/*
 * Answers two questions about an object by casting its components in order: which one takes a hit,
 * and whether one of them reports death.
 */
#include "packages/character/Damageable.h"

#include "packages/character/Health.h"

namespace pkg::character {

Damageable* DamageReceiverOf(const engine::GameObject& object) {
    Damageable* other = nullptr;
    for (const auto& c : object.components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        // A Health returns at once wherever it stands in the list; another Damageable is only
        // remembered, since a Health may follow it.
        if (auto* health = dynamic_cast<Health*>(c.get())) return health;
        if (!other) other = dynamic_cast<Damageable*>(c.get());
    }
    return other;
}

bool AnyDead(const engine::GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->IsDestroyed()) continue;
        if (auto* d = dynamic_cast<Damageable*>(c.get()); d && d->IsDead()) return true;
    }
    return false;
}

}  // namespace pkg::character
