#pragma once
// Where sounds go: the AudioSystem hands every started, stopped or re-levelled voice to a backend. The
// NullAudioBackend (headless runs and tests) makes no sound and, for the tests that ask, records what
// it was asked; the window host brings one that makes sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class GameObject;

// One sound started on the backend.
struct AudioVoice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // as heard: the source's volume times a one-shot's scale, 0 when muted
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double time = 0;                     // game time at which it starts
    const GameObject* source = nullptr;  // the playing object, valid only during Play (its path is
                                         // built for the trace and the record, not per sound)
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioVoice& voice) = 0;
    // Ends a voice before its clip does (or a looping one).
    virtual void Stop(std::uint64_t voice) = 0;
    // A playing voice's volume changed (the source's volume or mute).
    virtual void SetVolume(std::uint64_t voice, float volume) = 0;
};

// Makes no sound. From StartRecording on it keeps a record of every request, in order; a headless run
// never asks, so a long one keeps nothing and allocates nothing per sound.
class NullAudioBackend final : public AudioBackend {
  public:
    struct Played {
        std::uint64_t voice;
        std::string clip;
        float volume;
        float pitch;
        double time;
        bool loop;
        bool oneShot;
        std::string source;
    };

    void StartRecording() { recording_ = true; }

    void Play(const AudioVoice& voice) override;
    void Stop(std::uint64_t voice) override {
        if (recording_) stopped.push_back(voice);
    }
    void SetVolume(std::uint64_t voice, float volume) override {
        if (recording_) volumeChanges.push_back({voice, volume});
    }

    std::vector<Played> played;
    std::vector<std::uint64_t> stopped;
    std::vector<std::pair<std::uint64_t, float>> volumeChanges;

  private:
    bool recording_ = false;
};

}  // namespace engine
