/*
 * Hands a key to the DoorKeyController when the player walks in, then logs the key's own eventType
 * and has the missions checked. isPickup is set before all this, so a second entry before the
 * object goes cannot add the key twice. Without a controller the key is lost, yet the event, the
 * sound and the removal still follow.
 */
#include "game/missions/triggers/PickUpKeyListner.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/triggers/ObjectiveReport.h"
#include "game/shell/DataManager.h"
#include "game/world/DoorKeyController.h"
#include "packages/audio/AudioManager.h"

void PickUpKeyListner::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isPickup) return;
    isPickup = true;
    if (DoorKeyController* doors = DoorKeyController::instance.Get()) {
        doors->AddKey(keyName);
    } else {
        engine::Log::Error("{}: key '{}' is lost: the level has no DoorKeyController", gameObject().Path(),
                           keyName);
    }
    ObjectiveReport::LogEvent(eventType);
    ObjectiveReport::CheckMissions();
    const DataManager* data = DataManager::Instance();
    // Played through the AudioManager, not a source on this object, which is destroyed next.
    // Without a DataManager the volume is 1.0.
    pkg::audio::AudioManager::Get().PlaySound("PickUps", "MagPickUp",
                                              data ? data->GameSoundValue.Get() : 1.0f, 1, 0);
    engine::Destroy(&gameObject());
}

void PickUpKeyListner::Reflect(engine::TypeBuilder<PickUpKeyListner>& t) {
    t.Field("keyName", &PickUpKeyListner::keyName)
        .Field("DoorName", &PickUpKeyListner::DoorName)
        .Field("eventType", &PickUpKeyListner::eventType)
        .Check([](const PickUpKeyListner& key, engine::LoadContext& ctx) {
            // An empty eventType passes this check and is logged as it stands.
            if (!key.keyName.empty()) return;
            ctx.SetField("keyName");
            ctx.Error("missing: the name of the key the player takes (the keyName of its door)");
        });
}
