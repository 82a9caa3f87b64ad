#pragma once
// The audio manager: named music playlists with their own volume, and sound groups whose named
// variations play at a volume, pitch and delay, scaled by the master volume. One per run, found in the
// loaded scenes or created on first use, surviving scene loads; a manager brought by a later scene
// hands over the playlists and groups the live one lacks, then removes itself.
//
// It plays through engine AudioSources on child objects: "Music" for the playlist, "Sound N" for a
// small pool of effect voices. The master volume scales the sound groups only, so the game's separate
// music and sound settings stay independent. What was asked of it stays readable (current playlist,
// the playlists started, the sounds played) for tests and tools, and goes to the trace as `audio`
// records with a `call` field.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

namespace pkg::audio {

// A named list of music clips, played in order.
struct Playlist {
    std::string name;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    bool loop = true;  // start over after the last clip

    static void Reflect(engine::TypeBuilder<Playlist>& t);
};

// One named sound of a group, with its own level and pitch that a request multiplies.
struct SoundVariation {
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
    float pitch = 1;

    static void Reflect(engine::TypeBuilder<SoundVariation>& t);
};

// A named set of variations ("PickUps": "MagPickUp", "KeyPickUp", ...).
struct SoundGroup {
    std::string name;
    std::vector<SoundVariation> variations;
    float volume = 1;

    static void Reflect(engine::TypeBuilder<SoundGroup>& t);
};

// One sound request as it was served.
struct SoundPlayed {
    std::string group;
    std::string variation;  // the variation chosen (a random one when none was named)
    std::string clip;       // empty when the group or variation was not found
    float volume = 0;       // as heard: request × variation × group × master, 0..1
    float pitch = 1;
    double delay = 0;
    double time = 0;  // game time of the request
};

class AudioManager : public engine::Component {
  public:
    // Music (playlist) volume and master volume, 0 to 1.
    float playlistVolume = 1;
    float masterVolume = 1;
    std::vector<Playlist> playlists;
    std::vector<SoundGroup> soundGroups;
    // Effect voices that may sound at once; a request beyond it takes over the oldest voice.
    int maxVoices = 16;

    // The playlist playing now; empty before the first StartPlaylist.
    std::string currentPlaylist;
    // Every playlist started, in order (the most recent 256).
    std::vector<std::string> playlistsStarted;
    // Every sound requested, in order (the most recent 256).
    std::vector<SoundPlayed> soundsPlayed;

    // The live manager: the registered one, one found in the loaded scenes, or a new one.
    static AudioManager& Get();
    // The registered manager without creating one.
    static AudioManager* Find() { return instance_.Get(); }

    // Sets the volume of the music playlists (clamped to 0..1); the playing clip follows at once.
    void SetPlaylistVolume(float volume);
    // Sets the master volume the sound groups are scaled by (clamped to 0..1); sounding voices follow.
    void SetMasterVolume(float volume);
    // Starts the named playlist from its first clip, replacing the one playing. An unknown name
    // stops the music, with a warning the first time.
    void StartPlaylist(const std::string& name);
    // Stops the music.
    void StopPlaylist();
    // Plays a variation of a group at `volume` (0..1) and `pitch` after `delay` seconds of game time;
    // an empty variation picks one at random. Unknown groups or variations play nothing, with a warning
    // the first time.
    void PlaySound(const std::string& group, const std::string& variation, float volume = 1, float pitch = 1,
                   float delay = 0);

    // The clip the music source plays now, or null.
    std::shared_ptr<engine::AudioClip> CurrentClip() const;
    // The music source (created at Awake).
    engine::AudioSource* MusicSource() const;

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AudioManager>& t);

  private:
    struct Voice {
        engine::Ref<engine::AudioSource> source;
        float level = 0;  // request × variation × group, before master
        double startedAt = 0;
    };

    const Playlist* FindPlaylist(const std::string& name) const;
    const SoundGroup* FindGroup(const std::string& name) const;
    void PlayClip(std::size_t index);
    std::size_t TakeVoice();
    void AdoptFrom(const AudioManager& other);
    void WarnOnce(const std::string& what);
    void Record(SoundPlayed played);

    engine::Ref<engine::AudioSource> music_;
    std::vector<Voice> voices_;
    std::size_t clipIndex_ = 0;
    bool musicPlaying_ = false;
    std::vector<std::string> warned_;

    static inline engine::Ref<AudioManager> instance_;
};

// Registers the audio package's component types.
void RegisterAudioTypes(engine::TypeRegistry& registry);

}  // namespace pkg::audio
