/*
 * Hands voices to a backend that is never null, since a missing one is replaced by the silent one.
 * Ids count up from 1, which leaves 0 free for sources to mark a voice not yet begun.
 */
#include "engine/media/AudioSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/media/AudioClip.h"

namespace engine {

namespace {
// Trace values keep three decimals so a float volume of 0.8 reads 0.8, not 0.800000011920929.
double Rounded(double v) {
    return std::round(v * 1000.0) / 1000.0;
}
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(runtime), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The id counter runs on across a swap, and later Stop and SetVolume calls go to the new
    // backend.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

std::uint64_t AudioSystem::Play(AudioVoice voice) {
    voice.id = nextVoice_++;
    backend_->Play(voice);
    Trace& trace = runtime_.GetTrace();
    if (trace.Enabled()) {
        trace.Record("audio", {{"clip", voice.clip ? voice.clip->name() : std::string()},
                               {"volume", Rounded(voice.volume)},
                               {"pitch", Rounded(voice.pitch)},
                               {"oneShot", voice.oneShot},
                               {"source", voice.source ? voice.source->Path() : std::string()}});
    }
    return voice.id;
}

// Gives nullptr when no runtime is current as well, so callers check the result before each use.
AudioSystem* AudioSystem::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->TryGet<AudioSystem>() : nullptr;
}

}  // namespace engine
