#include "game/world/DoorLook.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/DoorOpenInteractable.h"

void DoorLook::LateUpdate() {
    const auto* door = GetComponent<DoorOpenInteractable>();
    auto* sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    if (!door || !sprite) return;
    const char* look = door->isopen                                ? "open"
                       : door->isPermentLock                       ? "sealed"
                       : door->isNOKeyNeed || door->isKeyAvailable ? "shut"
                                                                   : "locked";
    sprite->SetLook(look);
}

void DoorLook::Reflect(engine::TypeBuilder<DoorLook>&) {}
