/*
 * Turns play requests into voices and follows them by game time, with the AudioSystem carrying the
 * output. The main-clip calls meet in Schedule, which fills main_ and begins it at once or leaves
 * it with id 0 for Update to begin; one-shots begin immediately in a list of their own. A voice's
 * end is fixed when it is created, so isPlaying, End and Update judge it by the clock through
 * Sounding and never ask the backend.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Mathf.h"
#include "engine/media/AudioSystem.h"

namespace engine {

namespace {

double Now() {
    return Runtime::Current().Time().time;
}

// When a clip started at `start` stops sounding: its length at this pitch; a frozen pitch never ends.
double EndOf(const AudioClip& clip, double start, float pitch) {
    // The sign is dropped: a 3 second clip lasts 1.5 seconds at pitch 2 or -2. A clip of unknown
    // length ends at its start.
    const double speed = std::fabs(static_cast<double>(pitch));
    if (speed < 1e-6) return std::numeric_limits<double>::infinity();
    return start + clip.length() / speed;
}

}  // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("{}: cannot {} on a disabled or inactive audio source",
                 HasOwner() ? gameObject().Path() : std::string("audio source"), what);
    return false;
}

void AudioSource::Play() {
    Schedule(Now());
}

void AudioSource::PlayDelayed(double delay) {
    Schedule(Now() + std::max(0.0, delay));
}

void AudioSource::PlayScheduled(double time) {
    Schedule(std::max(Now(), time));
}

void AudioSource::Schedule(double start) {
    // A refused request returns before main_ is touched, so whatever was playing goes on.
    if (!clip || !CanPlay("play")) return;
    if (main_) End(*main_);
    // Pitch and loop are taken as they are now; changing the fields later does not move this
    // voice's end.
    main_ = Voice{clip, 0, start, EndOf(*clip, start, pitch), 1.0f, 0.0f, loop, false};
    if (start <= Now() + kTimeEpsilon) Begin(*main_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("{}: PlayOneShot was called without a clip",
                     HasOwner() ? gameObject().Path() : std::string());
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    const double now = Now();
    // Finished one-shots are dropped here too, so repeated calls between two updates do not pile
    // them up.
    std::erase_if(oneShots_, [now](const Voice& v) { return !Sounding(v, now); });
    // Worked out before oneShot is moved into the voice, which leaves the pointer empty.
    const double end = EndOf(*oneShot, now, pitch);
    Voice& voice = oneShots_.emplace_back(
        Voice{std::move(oneShot), 0, now, end, std::max(0.0f, volumeScale), 0.0f, false, true});
    Begin(voice);
}

void AudioSource::Stop() {
    if (main_) End(*main_);
    // Also drops a clip still waiting for its start time, for which End does nothing.
    main_.reset();
    for (Voice& v : oneShots_) End(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!HasOwner()) return false;
    const double now = Now();
    if (main_ && (main_->id == 0 || Sounding(*main_, now))) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const Voice& v) { return Sounding(v, now); });
}

bool AudioSource::Sounding(const Voice& voice, double now) {
    return voice.loop || now + kTimeEpsilon < voice.end;
}

float AudioSource::HeardVolume(const Voice& voice) const {
    // Only the source's volume is clamped: volume 2 with scale 1.5 is heard at 1.5.
    return mute ? 0.0f : Mathf::Clamp01(volume) * voice.scale;
}

void AudioSource::Begin(Voice& voice) {
    voice.sentVolume = HeardVolume(voice);
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        // A nonzero id keeps Update from beginning the voice again and lets it expire by the
        // clock.
        voice.id = std::numeric_limits<std::uint64_t>::max();  // started, with nowhere to sound
        return;
    }
    AudioVoice out;
    out.clip = voice.clip;
    out.volume = voice.sentVolume;
    out.pitch = pitch;
    out.loop = voice.loop;
    out.oneShot = voice.oneShot;
    out.time = voice.start;
    out.source = &gameObject();
    voice.id = system->Play(std::move(out));
}

void AudioSource::End(Voice& voice) {
    // Only voices still sounding need stopping; the backend ends finished ones by itself.
    if (voice.id == 0 || !Sounding(voice, Now())) return;
    if (AudioSystem* system = AudioSystem::Current()) system->Stop(voice.id);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    const double now = Now();
    // Beginning comes before the expiry check, so a delayed clip whose end has already passed
    // still reaches the backend once.
    if (main_ && main_->id == 0 && main_->start <= now + kTimeEpsilon) Begin(*main_);
    if (main_ && main_->id != 0 && !Sounding(*main_, now)) main_.reset();
    std::erase_if(oneShots_, [now](const Voice& v) { return !Sounding(v, now); });
    // Volume and mute apply to what is already playing.
    AudioSystem* system = AudioSystem::Current();
    auto refresh = [&](Voice& v) {
        // Compared with the last level sent, so an unchanged volume makes no backend call.
        const float heard = HeardVolume(v);
        if (v.id == 0 || heard == v.sentVolume) return;
        v.sentVolume = heard;
        if (system) system->SetVolume(v.id, heard);
    };
    if (main_) refresh(*main_);
    for (Voice& v : oneShots_) refresh(v);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
