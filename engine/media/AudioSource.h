#pragma once
// A component that plays audio clips from its object: the main clip (Play, PlayDelayed,
// PlayScheduled, Stop) and overlapping one-shots. isPlaying follows the clip's length in game time,
// so it stands still while the time scale is 0; output goes through the runtime's AudioSystem.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/media/AudioClip.h"

namespace engine {

class AudioSource final : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; a clip lasts length / |pitch| seconds
    bool loop = false;
    bool playOnAwake = true;  // play `clip` each time the source becomes active
    bool mute = false;

    // Plays `clip` from the start now (restarting it if it plays). Needs an active, enabled source.
    void Play();
    // Plays `clip` after `delay` seconds of game time; isPlaying is true from the call.
    void PlayDelayed(double delay);
    // Plays `clip` at game time `time` (now if that has passed).
    void PlayScheduled(double time);
    // Plays `clip` once over whatever plays, at volume × `volumeScale`, without changing `clip`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Stops the main clip and every one-shot.
    void Stop();
    // True while the main clip or a one-shot is scheduled or still sounding (always while looping).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        std::uint64_t id = 0;  // 0 until handed to the backend
        double start = 0;      // game time
        double end = 0;        // game time; ignored when looping
        float scale = 1;
        float sentVolume = 0;
        bool loop = false;
        bool oneShot = false;
    };

    bool CanPlay(const char* what) const;
    void Schedule(double start);
    void Begin(Voice& voice);
    void End(Voice& voice);
    float HeardVolume(const Voice& voice) const;
    static bool Sounding(const Voice& voice, double now);

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
