/*
 * Moves a panel up or down each frame towards the end that openDoor names, between its starting
 * height and verticleMaxDistance. Interact stays apart from this movement and leaves the flag
 * alone.
 */
#include "game/world/SlidingDoorVerticle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

void SlidingDoorVerticle::Interact() {
    engine::Log::Debug("Interact is playing");
}

void SlidingDoorVerticle::Start() {
    if (engine::GameObject* panel = door.Get()) {
        // The closed height, so it has to be read before Update first moves the panel.
        initPosition = panel->transform().position();
        audio = panel->GetComponent<engine::AudioSource>();
    }
}

void SlidingDoorVerticle::Update() {
    engine::GameObject* panel = door.Get();
    if (!panel) return;
    const float d = moveSpeed * static_cast<float>(engine::Time().deltaTime);
    engine::Vector3 p = panel->transform().position();
    // The clamp keeps a long frame from overshooting: at height 0.05 with a step of 0.1, closing
    // to 0 stops at 0. The open height must be above the starting one, because opening only adds
    // to y.
    p.y = openDoor ? std::min(verticleMaxDistance, p.y + d) : std::max(initPosition.y, p.y - d);
    panel->transform().SetPosition(p);
}

void SlidingDoorVerticle::Reflect(engine::TypeBuilder<SlidingDoorVerticle>& t) {
    t.Field("door", &SlidingDoorVerticle::door)
        .Field("moveSpeed", &SlidingDoorVerticle::moveSpeed)
        .Field("verticleMaxDistance", &SlidingDoorVerticle::verticleMaxDistance)
        .Field("openCloseSound", &SlidingDoorVerticle::openCloseSound)
        .Field("openDoor", &SlidingDoorVerticle::openDoor)
        .Field("IsINtract", &SlidingDoorVerticle::IsINtract);
}
