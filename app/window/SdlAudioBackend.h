#pragma once
// The window host's sound: an engine::AudioBackend that mixes the playing voices onto SDL's audio
// device. Clips are decoded once from their WAV files into the device's format; the device's callback
// (on SDL's audio thread) sums the voices with their volumes and pitches.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/AudioBackend.h"

namespace app::window {

// A clip's samples, ready to mix: interleaved floats in -1..1, `channels` per frame.
struct MixPcm {
    std::vector<float> samples;
    int channels = 1;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// One playing voice as the mixer sees it.
struct MixVoice {
    std::uint64_t id = 0;
    std::shared_ptr<const MixPcm> pcm;
    double position = 0;  // in frames of `pcm`, fractional under a pitch
    float volume = 1;
    double step = 1;  // frames of `pcm` per output frame: the pitch
    bool loop = false;
    bool done = false;  // reached its end; the owner removes it
};

// Fills `out` (interleaved, `channels` per frame) with the sum of `voices`, clamped to -1..1, and
// advances each; a voice that is not looping is marked done once it passes its last frame. A clip with
// fewer channels than the output repeats them (mono to both sides). Allocates nothing.
void MixVoices(std::span<MixVoice> voices, std::span<float> out, int channels);

// Decodes the WAV `file` into PCM of `channels` at `frequency` Hz; null with `error` when it cannot.
std::shared_ptr<const MixPcm> LoadMixPcm(const std::filesystem::path& file, int channels, int frequency,
                                         std::string& error);

class SdlAudioBackend final : public engine::AudioBackend {
  public:
    // Opens the default audio device and starts it; null with `error` when SDL's audio is not
    // started or no device opens.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    // Stops and closes the device before the voices go.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Play(const engine::AudioVoice& voice) override;
    void Stop(std::uint64_t voice) override;
    void SetVolume(std::uint64_t voice, float volume) override;

    // Voices still sounding.
    std::size_t Playing();

  private:
    SdlAudioBackend() = default;
    static void Callback(void* self, Uint8* stream, int length);
    std::shared_ptr<const MixPcm> PcmFor(const std::filesystem::path& file);

    SDL_AudioDeviceID device_ = 0;
    int channels_ = 2;
    int frequency_ = 48000;
    // The audio thread mixes `voices_`; the main thread adds, stops and re-levels them.
    std::mutex mutex_;
    std::vector<MixVoice> voices_;
    // Main thread only. It keeps every decoded clip alive, so the audio thread, which drops finished
    // voices, never frees one.
    std::unordered_map<std::string, std::shared_ptr<const MixPcm>> cache_;
};

}  // namespace app::window
