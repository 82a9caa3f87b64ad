/*
 * Turns each play request into a flat record, with an empty clip name when the voice has none.
 */
#include "engine/media/AudioBackend.h"

#include "engine/media/AudioClip.h"

namespace engine {

void NullAudioBackend::Play(const AudioVoice& voice) {
    played.push_back({voice.id, voice.clip ? voice.clip->name() : std::string(), voice.volume, voice.pitch,
                      voice.time, voice.loop, voice.oneShot, voice.source});
}

}  // namespace engine
