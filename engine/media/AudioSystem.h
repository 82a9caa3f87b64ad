#pragma once
// The runtime's audio service: gives voices their ids, passes them to the backend and writes an
// `audio` trace line for every sound started. Sources keep their own play state; this only carries
// the output.
#include <cstdint>
#include <memory>

#include "engine/core/RuntimeModule.h"
#include "engine/media/AudioBackend.h"

namespace engine {

class Runtime;

class AudioSystem final : public RuntimeModule {
  public:
    // Without a backend, sounds go to a NullAudioBackend.
    explicit AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend = nullptr);

    AudioBackend& backend() { return *backend_; }
    // The window host swaps in a backend that makes sound, before the first frame.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The backend when it is the NullAudioBackend (which records once asked to), else nullptr.
    NullAudioBackend* recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

    // Starts a voice (its id is assigned here) and returns the id.
    std::uint64_t Play(AudioVoice voice);
    void Stop(std::uint64_t voice) { backend_->Stop(voice); }
    void SetVolume(std::uint64_t voice, float volume) { backend_->SetVolume(voice, volume); }

    // The audio system of the current runtime, or nullptr when none was installed.
    static AudioSystem* Current();

  private:
    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t nextVoice_ = 1;
};

}  // namespace engine
