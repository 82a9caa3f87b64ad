/*
 * Plays the success sound and takes the banner down once its animation ends. The hiding is hooked
 * up in Awake, so it needs the tweener to be set by then.
 */
#include "game/missions/MissionSuccessUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/DataManager.h"

void MissionSuccessUI::Awake() {
    // Left up, the banner would cover the map for the rest of the stage.
    if (engine::Tweener* show = tweener.Get()) show->finished = [this] { gameObject().SetActive(false); };
}

void MissionSuccessUI::PLaySuccessSound(std::shared_ptr<engine::AudioClip> successSound) {
    if (!successSound) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Error("success banner '{}' has no audio source", gameObject().Path());
        return;
    }
    // The source holds a single clip, so a later success replaces the clip of an earlier one.
    source->clip = std::move(successSound);
    // Read at each play, so a changed setting applies from the next sound; without a DataManager
    // the source keeps the volume it had.
    if (DataManager* data = DataManager::Instance()) source->volume = data->GameSoundValue;
    source->Play();
}

void MissionSuccessUI::Reflect(engine::TypeBuilder<MissionSuccessUI>& t) {
    t.Field("discriptionText", &MissionSuccessUI::discriptionText)
        .Field("textEventCount", &MissionSuccessUI::textEventCount)
        .Field("TextTitle", &MissionSuccessUI::TextTitle)
        .Field("icon", &MissionSuccessUI::icon)
        .Field("tweener", &MissionSuccessUI::tweener);
}
