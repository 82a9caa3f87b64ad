/*
 * Turns changes in the character's state into sprite and tracer effects by comparing this frame's
 * readings with remembered ones. Start takes the first readings of position, health and shot
 * count; LateUpdate compares, reacts and stores the new ones. The sibling components are read, not
 * changed.
 */
#include "packages/character/PlayerLook.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tracer.h"
#include "packages/character/Health.h"
#include "packages/character/Inventory.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Sight.h"
#include "packages/character/Weapon.h"
#include "packages/character/WeaponCatalogue.h"

namespace pkg::character {

namespace {
constexpr double kHitFlashSeconds = 0.12;
// Less than this per frame is standing still (a body settling against a wall).
constexpr float kStepMetres = 0.002f;
}  // namespace

void PlayerLook::Start() {
    lastPosition_ = transform().position();
    if (auto* health = GetComponent<Health>()) lastHealth_ = health->currentHealth;
    // Shots fired before this point count as seen; otherwise the first LateUpdate would draw a
    // tracer for an old one.
    if (auto* weapon = GetComponent<Weapon>()) lastShots_ = weapon->shotsFired();
}

void PlayerLook::LateUpdate() {
    auto* character = GetComponent<PlayerCharacter>();
    const bool dead = character && character->IsDead();
    const engine::Vector3 at = transform().position();
    // Height is ignored, so a vertical fall does not play the walk cycle. The limit is per frame:
    // at 60 frames a second it comes to 0.12 m/s.
    const bool moved = PlanarDistance(at, lastPosition_) > kStepMetres;
    lastPosition_ = at;

    auto* health = GetComponent<Health>();
    if (engine::SpriteRenderer* figure = body.Get()) {
        figure->animating = moved && !dead;
        figure->tint = dead ? deadTint : engine::Color::White();
        // Must run before lastHealth_ is updated below. A drop from 100 to 80 flashes; healing
        // back to 100 does not.
        if (health && health->currentHealth < lastHealth_) figure->Flash(kHitFlashSeconds);
    }
    if (health) lastHealth_ = health->currentHealth;

    if (engine::SpriteRenderer* hand = gun.Get()) {
        const Inventory* inventory = character ? character->inventory() : nullptr;
        const WeaponData* held = inventory ? inventory->EquippedData() : nullptr;
        // SetLook runs last because it needs a held gun; when it returns false the sprite is
        // hidden.
        hand->visible = held && !dead && hand->SetLook(held->name);
    }

    // Several shots within one frame give one tracer, for the latest.
    if (auto* weapon = GetComponent<Weapon>(); weapon && weapon->shotsFired() != lastShots_) {
        lastShots_ = weapon->shotsFired();
        if (auto* tracer = gameObject().GetComponentInChildren<engine::Tracer>())
            tracer->Fire(weapon->lastShot().from, weapon->lastShot().to);
    }
}

void PlayerLook::Reflect(engine::TypeBuilder<PlayerLook>& t) {
    t.Field("body", &PlayerLook::body)
        .Field("gun", &PlayerLook::gun)
        .Field("deadTint", &PlayerLook::deadTint);
}

}  // namespace pkg::character
