/*
 * Moves a panel between its starting x and a fixed open x. The trigger callbacks only set openDoor
 * and play the sound; Update does the moving, a step each frame towards whichever end the flag
 * names, so a door can turn back halfway.
 */
#include "game/world/SlidingDoorHorizontal.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

void SlidingDoorHorizontal::Start() {
    // Taken before the first Update moves the panel, since this is the position it closes to.
    if (engine::GameObject* panel = door.Get()) initPosition = panel->transform().position();
    audio = GetComponent<engine::AudioSource>();
}

void SlidingDoorHorizontal::Update() {
    engine::GameObject* panel = door.Get();
    if (!panel) return;
    const float d = moveSpeed * static_cast<float>(engine::Time().deltaTime);
    engine::Vector3 p = panel->transform().position();
    // Clamping stops the panel exactly at its end: at x 9.95 with a step of 0.1 and a limit of 10,
    // it lands on 10. The open x must lie above the starting x, or the panel jumps there at once.
    p.x = openDoor ? std::min(HorizontalMaxDistance, p.x + d) : std::max(initPosition.x, p.x - d);
    panel->transform().SetPosition(p);
}

void SlidingDoorHorizontal::PlaySound() {
    engine::AudioSource* source = audio.Get();
    if (source && openCloseSound) source->PlayOneShot(openCloseSound);
}

void SlidingDoorHorizontal::OnTriggerEnter(engine::Collider&) {
    openDoor = true;
    PlaySound();
}

void SlidingDoorHorizontal::OnTriggerExit(engine::Collider&) {
    openDoor = false;
    PlaySound();
}

void SlidingDoorHorizontal::Reflect(engine::TypeBuilder<SlidingDoorHorizontal>& t) {
    t.Field("door", &SlidingDoorHorizontal::door)
        .Field("moveSpeed", &SlidingDoorHorizontal::moveSpeed)
        .Field("HorizontalMaxDistance", &SlidingDoorHorizontal::HorizontalMaxDistance)
        .Field("openCloseSound", &SlidingDoorHorizontal::openCloseSound)
        .Field("openDoor", &SlidingDoorHorizontal::openDoor);
}
