/*
 * Start caches the door and its sprite, and each LateUpdate derives the look afresh from the
 * door's current state, so no change notification is needed.
 */
#include "game/world/DoorLook.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/DoorOpenInteractable.h"

void DoorLook::Start() {
    door_ = GetComponent<DoorOpenInteractable>();
    sprite_ = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
}

void DoorLook::LateUpdate() {
    const DoorOpenInteractable* door = door_.Get();
    engine::SpriteRenderer* sprite = sprite_.Get();
    if (!door || !sprite) return;
    // The first match wins. Sealed is tested before CanOpen, which is false for a sealed door too
    // and would show it as locked.
    const char* look = door->isopen          ? "open"
                       : door->isPermentLock ? "sealed"
                       : door->CanOpen()     ? "shut"
                                             : "locked";
    sprite->SetLook(look);
}

void DoorLook::Reflect(engine::TypeBuilder<DoorLook>&) {}
