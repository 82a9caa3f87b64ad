// Mixing: every voice reads its clip at its own rate (the pitch) with linear interpolation between
// neighbouring frames, scaled by its volume and summed into the output, which is clamped once at the
// end. Clips are converted to the device's sample format and rate when first played, so the audio
// thread only adds floats; it never allocates, and it holds the voice lock only for one buffer.
#include "app/window/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"

namespace app::window {

namespace {

// Pitches outside this range are clamped: zero or negative would stall or run before the clip's start.
constexpr double kMinStep = 1.0 / 16, kMaxStep = 16;

double StepFor(float pitch) {
    if (!std::isfinite(pitch)) return 1;
    return std::clamp(static_cast<double>(pitch), kMinStep, kMaxStep);
}

float VolumeFor(float volume) {
    return std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
}

}  // namespace

void MixVoices(std::span<MixVoice> voices, std::span<float> out, int channels) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels <= 0) return;
    const std::size_t outFrames = out.size() / static_cast<std::size_t>(channels);
    for (MixVoice& voice : voices) {
        if (voice.done) continue;
        const MixPcm* pcm = voice.pcm.get();
        const std::size_t frames = pcm ? pcm->Frames() : 0;
        if (frames == 0) {
            voice.done = true;
            continue;
        }
        const auto srcChannels = static_cast<std::size_t>(pcm->channels);
        const double length = static_cast<double>(frames);
        for (std::size_t f = 0; f < outFrames; ++f) {
            if (voice.position >= length) {
                if (!voice.loop) {
                    voice.done = true;
                    break;
                }
                voice.position = std::fmod(voice.position, length);
            }
            const auto i = static_cast<std::size_t>(voice.position);
            const float t = static_cast<float>(voice.position - static_cast<double>(i));
            // The frame after the last is the first again on a loop, else the last held.
            const std::size_t next = i + 1 < frames ? i + 1 : (voice.loop ? 0 : i);
            for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
                const std::size_t sc = c % srcChannels;
                const float a = pcm->samples[i * srcChannels + sc];
                const float b = pcm->samples[next * srcChannels + sc];
                out[f * static_cast<std::size_t>(channels) + c] += (a + (b - a) * t) * voice.volume;
            }
            voice.position += voice.step;
        }
    }
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

std::shared_ptr<const MixPcm> LoadMixPcm(const std::filesystem::path& file, int channels, int frequency,
                                         std::string& error) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    struct Freer {
        Uint8* data;
        ~Freer() { SDL_FreeWAV(data); }
    } freer{data};

    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                                        static_cast<Uint8>(channels), frequency);
    if (built < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Whole frames only: a truncated last frame would be read as part of the next channel.
    const Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (frameBytes == 0) {
        error = "the WAV file has no sample size";
        return nullptr;
    }
    length -= length % frameBytes;
    cvt.len = static_cast<int>(length);
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    if (length > 0) std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    if (built == 1 && length > 0 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const std::size_t bytes = built == 1 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    auto pcm = std::make_shared<MixPcm>();
    pcm->channels = channels;
    pcm->samples.resize(bytes / sizeof(float));
    std::memcpy(pcm->samples.data(), buffer.data(), pcm->samples.size() * sizeof(float));
    return pcm;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        error = "SDL's audio is not started";
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->voices_.reserve(64);
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // SDL converts to the device's sample format itself; rate and channels are mixed in the device's own.
    backend->device_ = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (backend->device_ == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    backend->channels_ = std::max<int>(1, have.channels);
    backend->frequency_ = have.freq > 0 ? have.freq : 48000;
    SDL_PauseAudioDevice(backend->device_, 0);
    engine::Log::Debug("window: audio on '{}' at {} Hz, {} channels", SDL_GetCurrentAudioDriver(),
                       backend->frequency_, backend->channels_);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const std::span<float> out(reinterpret_cast<float*>(stream),
                               static_cast<std::size_t>(std::max(0, length)) / sizeof(float));
    std::lock_guard lock(backend->mutex_);
    MixVoices(backend->voices_, out, backend->channels_);
    std::erase_if(backend->voices_, [](const MixVoice& v) { return v.done; });
}

std::shared_ptr<const MixPcm> SdlAudioBackend::PcmFor(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::string error;
    auto pcm = LoadMixPcm(file, channels_, frequency_, error);
    // A clip that cannot be decoded is remembered as silent, so it is reported once.
    if (!pcm) engine::Log::Warning("window: cannot play {}: {}", key, error);
    cache_[key] = pcm;
    return pcm;
}

void SdlAudioBackend::Play(const engine::AudioVoice& voice) {
    // A clip known by name only has no samples to play.
    if (!voice.clip || voice.clip->file().empty()) return;
    auto pcm = PcmFor(voice.clip->file());
    if (!pcm) return;
    MixVoice mix;
    mix.id = voice.id;
    mix.pcm = std::move(pcm);
    mix.volume = VolumeFor(voice.volume);
    mix.step = StepFor(voice.pitch);
    mix.loop = voice.loop;
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(mix));
}

void SdlAudioBackend::Stop(std::uint64_t voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const MixVoice& v) { return v.id == voice; });
}

void SdlAudioBackend::SetVolume(std::uint64_t voice, float volume) {
    std::lock_guard lock(mutex_);
    for (MixVoice& v : voices_)
        if (v.id == voice) v.volume = VolumeFor(volume);
}

std::size_t SdlAudioBackend::Playing() {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace app::window
