/*
 * Picks the look of the body sprite by name: Start applies the stored skin and PutOnDisguise later
 * replaces it, with nothing here to change it back.
 */
#include "game/world/PlayerSkin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/DataManager.h"

void PlayerSkin::Start() {
    engine::SpriteRenderer* sprite = body.Get();
    const DataManager* data = DataManager::Instance();
    // Without a sprite or a store, the body silently keeps the look it already has.
    if (!sprite || !data) return;
    const int skin = data->CurrentSelectCharacter;
    if (!sprite->SetLook("skin" + std::to_string(skin)))
        engine::Log::Warning("{}: no look for character skin {}, showing the first", gameObject().Path(),
                             skin);
}

void PlayerSkin::PutOnDisguise() {
    engine::SpriteRenderer* sprite = body.Get();
    // A failed SetLook is only logged, so play goes on.
    if (sprite && !sprite->SetLook("disguise"))
        engine::Log::Warning("{}: no disguise look, the player stays in the skin", gameObject().Path());
}

void PlayerSkin::Reflect(engine::TypeBuilder<PlayerSkin>& t) {
    t.Field("body", &PlayerSkin::body);
}
