/*
 * Plays background music from named playlists and one-shot sounds from named groups through engine
 * audio sources, with one manager shared across scenes. Music has a single source: StartPlaylist
 * picks the first usable clip and Update moves on when the source falls silent. PlaySound resolves
 * group, variation and clip, then borrows a voice from a limited pool that reuses idle sources and
 * takes over the oldest when full. Playlist volume scales music alone and master volume scales
 * sounds alone. Playlist starts and sounds, failed ones included, are kept in capped lists.
 */
#include "packages/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Mathf.h"

namespace pkg::audio {

namespace {

constexpr std::size_t kRecordLimit = 256;

// Trace values keep three decimals, as the engine's own audio lines do.
double Rounded(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

void TraceCall(nlohmann::ordered_json fields) {
    engine::Trace& trace = engine::Runtime::Current().GetTrace();
    if (trace.Enabled()) trace.Record("audio", std::move(fields));
}

template <class T>
void PushCapped(std::vector<T>& list, T value) {
    if (list.size() >= kRecordLimit) list.erase(list.begin());
    list.push_back(std::move(value));
}

engine::AudioSource& AddSourceChild(engine::GameObject& parent, std::string name) {
    engine::GameObject& child = parent.AddChild(std::make_unique<engine::GameObject>(std::move(name)));
    auto& source = child.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
}

}  // namespace

void Playlist::Reflect(engine::TypeBuilder<Playlist>& t) {
    t.Field("name", &Playlist::name).Field("clips", &Playlist::clips).Field("loop", &Playlist::loop);
}

void SoundVariation::Reflect(engine::TypeBuilder<SoundVariation>& t) {
    t.Field("name", &SoundVariation::name)
        .Field("clip", &SoundVariation::clip)
        .Field("volume", &SoundVariation::volume)
        .Field("pitch", &SoundVariation::pitch);
}

void SoundGroup::Reflect(engine::TypeBuilder<SoundGroup>& t) {
    t.Field("name", &SoundGroup::name)
        .Field("variations", &SoundGroup::variations)
        .Field("volume", &SoundGroup::volume);
}

// Tries the registered manager, then one already in a scene, and creates one on the surviving
// scene only when both fail. A manager found in a scene is registered here at once, even if its
// Awake has not run yet.
AudioManager& AudioManager::Get() {
    if (AudioManager* live = instance_.Get()) return *live;
    if (AudioManager* found = engine::Scenes().FindObjectOfType<AudioManager>()) {
        instance_ = found;
        return *found;
    }
    engine::GameObject& object = engine::Scenes().SurvivingScene().CreateObject("AudioManager");
    return object.AddComponent<AudioManager>();
}

// The first manager to register stays. A later one passes its lists on and is destroyed with its
// whole game object, so other components on that object go too. The early return keeps it from
// creating a music source.
void AudioManager::Awake() {
    AudioManager* registered = instance_.Get();
    if (registered && registered != this) {
        registered->AdoptFrom(*this);
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    music_ = &AddSourceChild(gameObject(), "Music");
}

// On a name clash the existing entry wins and the newcomer's is dropped whole, without merging
// clips or variations. Volumes and maxVoices of the other manager are not taken over.
void AudioManager::AdoptFrom(const AudioManager& other) {
    for (const Playlist& p : other.playlists) {
        if (!FindPlaylist(p.name)) playlists.push_back(p);
    }
    for (const SoundGroup& g : other.soundGroups) {
        if (!FindGroup(g.name)) soundGroups.push_back(g);
    }
}

const Playlist* AudioManager::FindPlaylist(const std::string& name) const {
    auto it =
        std::find_if(playlists.begin(), playlists.end(), [&](const Playlist& p) { return p.name == name; });
    return it == playlists.end() ? nullptr : &*it;
}

const SoundGroup* AudioManager::FindGroup(const std::string& name) const {
    auto it = std::find_if(soundGroups.begin(), soundGroups.end(),
                           [&](const SoundGroup& g) { return g.name == name; });
    return it == soundGroups.end() ? nullptr : &*it;
}

void AudioManager::WarnOnce(const std::string& what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    engine::Log::Warning("audio manager: {}", what);
}

void AudioManager::SetPlaylistVolume(float volume) {
    playlistVolume = engine::Mathf::Clamp01(volume);
    if (engine::AudioSource* music = music_.Get()) music->volume = playlistVolume;
    TraceCall({{"call", "SetPlaylistVolume"}, {"volume", Rounded(playlistVolume)}});
}

void AudioManager::SetMasterVolume(float volume) {
    masterVolume = engine::Mathf::Clamp01(volume);
    // Recomputed from the stored level rather than the current volume, so repeated changes don't
    // compound: a level of 0.8 gives 0.4 at master 0.5 and 0.8 again at master 1.
    for (const Voice& v : voices_) {
        if (engine::AudioSource* source = v.source.Get())
            source->volume = engine::Mathf::Clamp01(v.level * masterVolume);
    }
    TraceCall({{"call", "SetMasterVolume"}, {"volume", Rounded(masterVolume)}});
}

void AudioManager::StartPlaylist(const std::string& name) {
    currentPlaylist = name;
    PushCapped(playlistsStarted, name);
    TraceCall({{"call", "StartPlaylist"}, {"playlist", name}});
    const Playlist* playlist = FindPlaylist(name);
    if (!playlist || playlist->clips.empty()) {
        if (!playlist) WarnOnce("no playlist named \"" + name + "\"");
        StopPlaylist();
        // StopPlaylist cleared the name; it is put back so that currentPlaylist reports what was
        // asked for even though nothing plays.
        currentPlaylist = name;
        return;
    }
    PlayClip(0);
}

void AudioManager::StopPlaylist() {
    musicPlaying_ = false;
    currentPlaylist.clear();
    if (engine::AudioSource* music = music_.Get()) music->Stop();
}

void AudioManager::PlayClip(std::size_t index) {
    const Playlist* playlist = FindPlaylist(currentPlaylist);
    engine::AudioSource* music = music_.Get();
    // Cleared first so that each early exit, and a list with no usable clip, leaves Update with
    // nothing to advance.
    musicPlaying_ = false;
    if (!playlist || !music) return;
    // Skip entries whose clip did not load, at most once round the list.
    for (std::size_t tried = 0; tried < playlist->clips.size(); ++tried) {
        // With three clips and a start at index 2, the order tried is 2, 0, 1. Without loop the
        // search ends at the wrap, where 0 is less than 2.
        const std::size_t i = (index + tried) % playlist->clips.size();
        if (i < index && !playlist->loop) break;
        const auto& clip = playlist->clips[i];
        if (!clip) continue;
        clipIndex_ = i;
        music->clip = clip;
        // A clip of unknown length gives no end to wait for: it repeats until the playlist changes.
        music->loop = !clip->lengthKnown() || (playlist->clips.size() == 1 && playlist->loop);
        music->volume = playlistVolume;
        music->pitch = 1;
        music->Play();
        musicPlaying_ = true;
        return;
    }
}

void AudioManager::Update() {
    engine::AudioSource* music = music_.Get();
    if (!musicPlaying_ || !music || music->isPlaying()) return;
    const Playlist* playlist = FindPlaylist(currentPlaylist);
    if (!playlist || playlist->clips.empty()) {
        musicPlaying_ = false;
        return;
    }
    // clipIndex_ is the entry that really played, so entries skipped on the way are not counted
    // again. After index 2 of three, next is 3: a looping list restarts at 0 and others end.
    const std::size_t next = clipIndex_ + 1;
    if (next >= playlist->clips.size() && !playlist->loop) {
        musicPlaying_ = false;
        return;
    }
    PlayClip(next % playlist->clips.size());
}

std::shared_ptr<engine::AudioClip> AudioManager::CurrentClip() const {
    engine::AudioSource* music = music_.Get();
    return musicPlaying_ && music ? music->clip : nullptr;
}

engine::AudioSource* AudioManager::MusicSource() const {
    return music_.Get();
}

// Returns an index into voices_ that holds until the next call, since the erase below can shift
// entries. That erase must come first: the loop calls through each source, and a destroyed one
// leaves an empty handle.
std::size_t AudioManager::TakeVoice() {
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].source->isPlaying()) return i;
    }
    if (voices_.size() < static_cast<std::size_t>(std::max(1, maxVoices))) {
        Voice v;
        v.source = &AddSourceChild(gameObject(), "Sound " + std::to_string(voices_.size()));
        voices_.push_back(v);
        return voices_.size() - 1;
    }
    // The pool is full: the sound that began longest ago is cut off, and on equal times the one
    // with the lowest index.
    auto oldest = std::min_element(voices_.begin(), voices_.end(),
                                   [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
    oldest->source->Stop();
    return static_cast<std::size_t>(oldest - voices_.begin());
}

void AudioManager::PlaySound(const std::string& group, const std::string& variation, float volume,
                             float pitch, float delay) {
    // Every path ends in Record, so a request that fails is listed too, with the fields known by
    // then.
    SoundPlayed played;
    played.group = group;
    played.variation = variation;
    played.pitch = pitch;
    played.delay = std::max(0.0f, delay);
    played.time = engine::Time().time;
    TraceCall(
        {{"call", "PlaySound"}, {"group", group}, {"variation", variation}, {"volume", Rounded(volume)}});

    const SoundGroup* g = FindGroup(group);
    if (!g) {
        WarnOnce("no sound group named \"" + group + "\"");
        return Record(std::move(played));
    }
    const SoundVariation* v = nullptr;
    // An empty variation asks for a random one. The pick indexes the list directly, so Range must
    // exclude its upper bound. In a group with no variations, the search below finds nothing and
    // the warning follows.
    if (variation.empty() && !g->variations.empty()) {
        const int pick = engine::GetRandom().Range(0, static_cast<int>(g->variations.size()));
        v = &g->variations[static_cast<std::size_t>(pick)];
    } else {
        auto it = std::find_if(g->variations.begin(), g->variations.end(),
                               [&](const SoundVariation& s) { return s.name == variation; });
        if (it != g->variations.end()) v = &*it;
    }
    if (!v) {
        WarnOnce("sound group \"" + group + "\" has no variation \"" + variation + "\"");
        return Record(std::move(played));
    }
    played.variation = v->name;
    if (!v->clip) {
        WarnOnce("sound \"" + group + "/" + v->name + "\" has no clip");
        return Record(std::move(played));
    }

    // level leaves out the master volume and may exceed 1: a request of 1 with a variation volume
    // of 1.5 and a group volume of 1 gives 1.5, which at master 0.5 plays at 0.75. Clamping it
    // here would give 0.5 instead.
    const float level =
        engine::Mathf::Clamp01(volume) * std::max(0.0f, v->volume) * std::max(0.0f, g->volume);
    const std::size_t index = TakeVoice();
    Voice& voice = voices_[index];
    voice.level = level;
    voice.startedAt = played.time;
    engine::AudioSource& source = *voice.source;
    source.clip = v->clip;
    source.loop = false;
    source.volume = engine::Mathf::Clamp01(level * masterVolume);
    source.pitch = pitch * v->pitch;
    if (played.delay > 0) {
        source.PlayDelayed(played.delay);
    } else {
        source.Play();
    }
    played.clip = v->clip->name();
    played.volume = source.volume;
    played.pitch = source.pitch;
    Record(std::move(played));
}

void AudioManager::Record(SoundPlayed played) {
    PushCapped(soundsPlayed, std::move(played));
}

// instance_ is static and would outlast a runtime, so the reset hook empties it and the next Get
// looks for a manager afresh.
void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) {
    t.Field("playlistVolume", &AudioManager::playlistVolume)
        .Field("masterVolume", &AudioManager::masterVolume)
        .Field("playlists", &AudioManager::playlists)
        .Field("soundGroups", &AudioManager::soundGroups)
        .Field("maxVoices", &AudioManager::maxVoices)
        .Method("StartPlaylist", &AudioManager::StartPlaylist)
        .Method("StopPlaylist", &AudioManager::StopPlaylist)
        .Method("SetPlaylistVolume", &AudioManager::SetPlaylistVolume)
        .Method("SetMasterVolume", &AudioManager::SetMasterVolume)
        .OnRuntimeReset([] { instance_.Reset(); });
}

void RegisterAudioTypes(engine::TypeRegistry& registry) {
    registry.Record<Playlist>("Playlist");
    registry.Record<SoundVariation>("SoundVariation");
    registry.Record<SoundGroup>("SoundGroup");
    registry.Component<AudioManager>("AudioManager");
}

}  // namespace pkg::audio
