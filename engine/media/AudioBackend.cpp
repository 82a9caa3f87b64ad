/*
 * Copies a started voice into the record as plain values, with the clip's name and the object's
 * path, so entries outlive the voice's pointers.
 */
#include "engine/media/AudioBackend.h"

#include "engine/core/GameObject.h"
#include "engine/media/AudioClip.h"

namespace engine {

void NullAudioBackend::Play(const AudioVoice& voice) {
    if (!recording_) return;
    played.push_back({voice.id, voice.clip ? voice.clip->name() : std::string(), voice.volume, voice.pitch,
                      voice.time, voice.loop, voice.oneShot,
                      voice.source ? voice.source->Path() : std::string()});
}

}  // namespace engine
