// The audio manager: playlists started by name and played in order at the music volume, sound group
// variations at the requested volume, pitch and delay scaled by the master volume, volume changes
// reaching what already sounds, and one manager per run that adopts what a later scene's brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/AudioBackend.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "packages/audio/AudioManager.h"
#include "packages/support/PackageFixture.h"

namespace {

using pkg::audio::AudioManager;
using pkg::audio::Playlist;
using pkg::audio::SoundGroup;

// Nothing is heard here: the null backend records each clip started and each volume change, and
// the tests read those lists next to the manager's own.
class AudioManagerTest : public pkgtest::PackageFixture {
  protected:
    // Recording starts before a test makes its manager, so the very first clip is caught.
    AudioManagerTest() { Backend().StartRecording(); }
    AudioManager& Manager() {
        AudioManager& manager = scene().CreateObject("Audio").AddComponent<AudioManager>();
        manager.playlists.push_back(
            {"MainMenu",
             {engine::AudioClip::Named("menu-a", 1.0), engine::AudioClip::Named("menu-b", 0.5)},
             true});
        // Each variation gives its name, clip, volume and pitch: mag plays at half volume and
        // normal pitch, key at full volume and 1.2 times the pitch. The sums in the tests rest on
        // these numbers.
        manager.soundGroups.push_back({"PickUps",
                                       {{"MagPickUp", engine::AudioClip::Named("mag", 0.3), 0.5f, 1.0f},
                                        {"KeyPickUp", engine::AudioClip::Named("key", 0.3), 1.0f, 1.2f}},
                                       1.0f});
        return manager;
    }
    engine::NullAudioBackend& Backend() { return *rt().Get<engine::AudioSystem>().recorder(); }
    std::vector<std::string> ClipsPlayed() {
        std::vector<std::string> clips;
        for (const auto& p : Backend().played) clips.push_back(p.clip);
        return clips;
    }
};

TEST_F(AudioManagerTest, APlaylistPlaysItsClipsInOrderAtTheMusicVolumeAndLoops) {
    AudioManager& audio = Manager();
    audio.SetPlaylistVolume(0.4f);
    // If the music followed the master, the volume checked below would be 0.04 instead of 0.4.
    audio.SetMasterVolume(0.1f);  // the music does not follow the master volume
    audio.StartPlaylist("MainMenu");
    EXPECT_EQ(audio.currentPlaylist, "MainMenu");
    ASSERT_EQ(Backend().played.size(), 1u);
    EXPECT_EQ(Backend().played[0].clip, "menu-a");
    EXPECT_FLOAT_EQ(Backend().played[0].volume, 0.4f);

    // The two clips last 1.5 s together, so at 1.6 s the list has wrapped round and menu-a has
    // started a second time.
    Seconds(1.6);  // 1 s of the first clip, 0.5 s of the second
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"menu-a", "menu-b", "menu-a"}));

    audio.SetPlaylistVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.playlistVolume, 1.0f) << "volumes are clamped";
    // Gives the new volume a frame to reach the clip that is already sounding.
    Frames(1);
    ASSERT_FALSE(Backend().volumeChanges.empty());
    EXPECT_FLOAT_EQ(Backend().volumeChanges.back().second, 1.0f) << "the playing clip follows";
}

// An unknown name still becomes currentPlaylist and is listed on every call, even when repeated,
// but the clip is cleared, the source stops and only the first of the two calls logs a warning.
TEST_F(AudioManagerTest, UnknownPlaylistsStopTheMusicAndAreRecorded) {
    AudioManager& audio = Manager();
    audio.StartPlaylist("MainMenu");
    audio.StartPlaylist("GamePlay");
    audio.StartPlaylist("GamePlay");
    EXPECT_EQ(audio.currentPlaylist, "GamePlay");
    EXPECT_EQ(audio.playlistsStarted, (std::vector<std::string>{"MainMenu", "GamePlay", "GamePlay"}));
    EXPECT_EQ(audio.CurrentClip(), nullptr);
    EXPECT_FALSE(audio.MusicSource()->isPlaying());
    EXPECT_EQ(logged.size(), 1u) << "warned once";
}

// PlaySound takes volume, pitch and delay in that order. The mag request gives 0.8 × 0.5 × 0.5 =
// 0.2; the key request gives volume 1.0 × 1.0 × 0.5 = 0.5 and pitch 1.5 × 1.2 = 1.8, half a second
// later.
TEST_F(AudioManagerTest, SoundVariationsPlayAtRequestTimesVariationTimesMasterVolume) {
    AudioManager& audio = Manager();
    audio.SetMasterVolume(0.5f);
    audio.PlaySound("PickUps", "MagPickUp", 0.8f, 1, 0);
    audio.PlaySound("PickUps", "KeyPickUp", 1.0f, 1.5f, 0.5f);
    audio.PlaySound("PickUps", "Nope", 1, 1, 0);
    audio.PlaySound("Doors", "Open", 1, 1, 0);

    // All four requests are listed at once, including the delayed one and the two that find no
    // clip; the backend's list holds only what has really started.
    ASSERT_EQ(audio.soundsPlayed.size(), 4u);
    EXPECT_EQ(audio.soundsPlayed[0].clip, "mag");
    EXPECT_FLOAT_EQ(audio.soundsPlayed[0].volume, 0.8f * 0.5f * 0.5f);
    EXPECT_EQ(audio.soundsPlayed[2].clip, "") << "an unknown variation plays nothing";
    EXPECT_EQ(audio.soundsPlayed[3].clip, "");
    ASSERT_EQ(Backend().played.size(), 1u) << "the delayed sound waits";
    EXPECT_FLOAT_EQ(Backend().played[0].volume, 0.2f);

    Seconds(0.6);
    ASSERT_EQ(Backend().played.size(), 2u);
    EXPECT_EQ(Backend().played[1].clip, "key");
    EXPECT_FLOAT_EQ(Backend().played[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(Backend().played[1].pitch, 1.8f) << "request pitch times the variation's";

    // The first mag lasted 0.3 s and is over by now, so a new one is started to be sounding when
    // the master drops to 0.
    audio.PlaySound("PickUps", "MagPickUp", 1, 1, 0);
    audio.SetMasterVolume(0);
    Frames(1);
    EXPECT_FLOAT_EQ(Backend().volumeChanges.back().second, 0.0f) << "sounding voices follow the master";
}

TEST_F(AudioManagerTest, OneManagerPerRunAdoptingWhatALaterOneBrings) {
    AudioManager& first = Manager();
    EXPECT_EQ(&AudioManager::Get(), &first);
    EXPECT_EQ(first.gameObject().scene(), &rt().Scenes().SurvivingScene()) << "it survives scene loads";

    // A later scene's manager, with a group of its own and one the live manager already has.
    engine::GameObject& other = scene().CreateObject("LevelAudio");
    // Inactive while it is filled, so its groups are in place when activation makes the manager
    // look for one that is already live.
    other.SetActive(false);
    AudioManager& second = other.AddComponent<AudioManager>();
    second.soundGroups.push_back({"Doors", {{"Open", engine::AudioClip::Named("door", 0.5), 1, 1}}, 1});
    // Empty on purpose: had it replaced the live group of the same name, the count of 2 variations
    // below would be 0.
    second.soundGroups.push_back({"PickUps", {}, 1});
    engine::Ref<engine::GameObject> duplicate = &other;
    // Activation destroys the object, so other and second dangle from here on; only the Ref can
    // still be asked, and it reads as empty.
    other.SetActive(true);
    EXPECT_FALSE(duplicate) << "the duplicate removes itself";
    EXPECT_EQ(&AudioManager::Get(), &first);
    // The live manager's PickUps plus the adopted Doors, which can then be played through the
    // first manager.
    ASSERT_EQ(first.soundGroups.size(), 2u);
    EXPECT_EQ(first.soundGroups[0].variations.size(), 2u) << "the live manager's own group stays";
    first.PlaySound("Doors", "Open", 1, 1, 0);
    EXPECT_EQ(first.soundsPlayed.back().clip, "door");
}

// Get makes the manager on the first call and returns the same one on the next. It has no
// playlists, so MainMenu is unknown to it, but the name is kept all the same.
TEST_F(AudioManagerTest, GetCreatesAManagerWhenNoneExists) {
    AudioManager& made = AudioManager::Get();
    EXPECT_EQ(made.gameObject().name(), "AudioManager");
    EXPECT_EQ(&AudioManager::Get(), &made);
    made.StartPlaylist("MainMenu");
    EXPECT_EQ(made.currentPlaylist, "MainMenu");
}

}  // namespace
