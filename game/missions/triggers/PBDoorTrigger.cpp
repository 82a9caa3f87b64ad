/*
 * Opens a door on the player's first entry by enabling its tween and playing the clip that Awake
 * put on the audio source. The two do not depend on each other, so a missing tween or clip leaves
 * the other working. isDoorOpen blocks later entries until Awake clears it.
 */
#include "game/missions/triggers/PBDoorTrigger.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Tweener.h"
#include "game/missions/triggers/ObjectiveReport.h"
#include "game/shell/DataManager.h"

void PBDoorTrigger::Awake() {
    isDoorOpen = false;
    source = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* s = source.Get()) {
        // The door sounds when the player walks up, not when the stage starts.
        s->playOnAwake = false;
        // Copied once: a doorOpenClip changed after Awake does not reach the source.
        s->clip = doorOpenClip;
        if (const DataManager* data = DataManager::Instance()) s->volume = data->GameSoundValue;
    }
}

void PBDoorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isDoorOpen) return;
    isDoorOpen = true;
    if (engine::Tweener* open = tween.Get()) open->SetEnabled(true);
    if (doorOpenClip) {
        if (engine::AudioSource* s = source.Get()) s->Play();
    }
}

void PBDoorTrigger::Reflect(engine::TypeBuilder<PBDoorTrigger>& t) {
    t.Field("Door", &PBDoorTrigger::Door)
        .Field("tween", &PBDoorTrigger::tween)
        .Field("doorOpenClip", &PBDoorTrigger::doorOpenClip)
        .Check([](const PBDoorTrigger& door, engine::LoadContext& ctx) {
            // The tween alone is required at load; Door and the clip may stay unset.
            if (door.tween) return;
            ctx.SetField("tween");
            ctx.Error("missing: the door's opening animation");
        });
}
