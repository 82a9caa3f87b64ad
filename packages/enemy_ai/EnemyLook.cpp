#include "packages/enemy_ai/EnemyLook.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tracer.h"
#include "engine/render/ViewCone.h"
#include "packages/character/Sight.h"
#include "packages/enemy_ai/EnemyAI.h"
#include "packages/enemy_ai/EnemyHealth.h"

namespace pkg::enemy_ai {

namespace {
constexpr double kHitFlashSeconds = 0.12;
constexpr float kStepMetres = 0.002f;
}  // namespace

void EnemyLook::Start() {
    ai_ = GetComponent<EnemyAI>();
    health_ = GetComponent<EnemyHealth>();
    sprite_ = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    cone_ = gameObject().GetComponentInChildren<engine::ViewCone>();
    tracer_ = gameObject().GetComponentInChildren<engine::Tracer>();
    lastPosition_ = transform().position();
    if (auto* health = health_.Get()) lastHealth_ = health->health;
    if (auto* ai = ai_.Get()) lastShots_ = ai->shotsFired();
}

void EnemyLook::LateUpdate() {
    EnemyAI* ai = ai_.Get();
    // A dead enemy's AI is switched off; an enemy without one stands as a figure that cannot see.
    const bool dead = !ai || !ai->isActiveAndEnabled() || ai->state() == EnemyState::Dead || ai->isShutDown();
    const bool alerted = !dead && ai->state() != EnemyState::Patrol;
    const engine::Vector3 at = transform().position();
    const bool moved = character::PlanarDistance(at, lastPosition_) > kStepMetres;
    lastPosition_ = at;
    EnemyHealth* health = health_.Get();
    const bool hit = health && health->health < lastHealth_;
    if (health) lastHealth_ = health->health;

    // The parts are written only when what they show changes: reaching every enemy's sprite and cone
    // each frame was a large share of a crowd's frame.
    const Shown shown{dead      ? "dead"
                      : alerted ? "alert"
                                : "calm",
                      moved && !dead,
                      ai && !dead,
                      alerted,
                      ai ? ai->sightRange : 0,
                      ai ? ai->fieldOfView : 0};
    const bool changed = !written_ || !(shown == shown_);
    if (changed || hit) {
        if (auto* body = sprite_.Get()) {
            // A prefab without an alert or dead picture shows its plain one.
            if (!written_ || shown.look != shown_.look) {
                if (!body->SetLook(shown.look)) body->SetLook("");
            }
            body->animating = shown.moving;
            if (hit) body->Flash(kHitFlashSeconds);
        }
    }
    if (changed) {
        if (auto* cone = cone_.Get()) {
            cone->visible = shown.coneVisible;
            cone->alerted = shown.alerted;
            if (ai) {
                cone->range = shown.range;
                cone->fieldOfView = shown.fieldOfView;
            }
        }
    }
    shown_ = shown;
    written_ = true;

    if (ai && ai->shotsFired() != lastShots_) {
        lastShots_ = ai->shotsFired();
        if (auto* tracer = tracer_.Get()) tracer->Fire(ai->lastShot().from, ai->lastShot().to);
    }
}

void EnemyLook::Reflect(engine::TypeBuilder<EnemyLook>&) {}

}  // namespace pkg::enemy_ai
