/*
 * Asks the store a single time, at Start, and treats a missing store like a locked gun; nothing
 * here switches the object back on after a later unlock.
 */
#include "game/world/MagzineDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/DataManager.h"

void MagzineDisplay::Start() {
    const DataManager* data = DataManager::Instance();
    if (!data) engine::Log::Error("Data Manager Is Missing; {} stays hidden", gameObject().Path());
    if (!data || !data->GetCharacter(DataManager::CharacterKey(characterNum))) gameObject().SetActive(false);
}

void MagzineDisplay::Reflect(engine::TypeBuilder<MagzineDisplay>& t) {
    t.Field("characterNum", &MagzineDisplay::characterNum);
}
