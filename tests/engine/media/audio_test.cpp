/*
 * Runs AudioSource and AudioListener components inside a Runtime that is stepped in frames of 1/60
 * s, then checks what reached the NullAudioBackend. The path under test goes from a call on a
 * source, through the AudioSystem, to the backend's lists of plays, stops and volume changes.
 * Those lists fill up only after StartRecording, so the fixture switches it on before the test
 * body runs. Clip lengths are chosen as whole numbers of frames, which lets the tests pin the
 * exact frame at which a sound starts or ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/InstallMedia.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// The members depend on their order of declaration: the runtime makes the scene, and the scene
// makes the speaker. All three exist before SetUp installs the media systems, and tests add their
// components after that.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::InstallMedia(rt);
        // Without this the backend keeps nothing, and checks that expect an entry in its lists
        // would fail.
        Played().StartRecording();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60.0);
    }
    engine::NullAudioBackend& Played() { return *rt.Get<engine::AudioSystem>().recorder(); }
    AudioSource& Source(bool playOnAwake = false) {
        auto& source = speaker.AddComponent<AudioSource>();
        // The flag is set after the component is added. A test that wants playOnAwake to act
        // therefore deactivates the speaker first, then assigns the clip, then activates the
        // speaker.
        source.playOnAwake = playOnAwake;
        return source;
    }

    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& scene = rt.Scenes().CreateScene("Test");
    engine::GameObject& speaker = scene.CreateObject("Speaker");
    // One second is 60 calls of RunFrame, the number behind the frame counts below.
    std::shared_ptr<AudioClip> oneSecond = AudioClip::Named("door", 1.0);
};

TEST_F(AudioTest, IsPlayingFollowsTheClipInGameTime) {
    AudioSource& source = Source();
    source.clip = oneSecond;
    source.volume = 0.5f;
    Frames(3);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(Played().played.size(), 1u);
    EXPECT_EQ(Played().played[0].clip, "door");
    EXPECT_FLOAT_EQ(Played().played[0].volume, 0.5f);
    // Three frames ran before Play, so the play is stamped with game time 3/60 = 0.05 s rather
    // than 0.
    EXPECT_DOUBLE_EQ(Played().played[0].time, 3.0 / 60.0);
    EXPECT_EQ(Played().played[0].source, "Speaker");

    // After 59 frames the clip is at 59/60 s and still sounding; the 60th frame brings it to its
    // full length.
    Frames(59);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying()) << "one second of game time after Play";
    EXPECT_TRUE(Played().stopped.empty()) << "a clip that ends by itself needs no stop";

    source.Play();
    rt.Time().timeScale = 0;
    // 300 frames would be five seconds at normal speed, far past the clip's end, but a time scale
    // of 0 adds no game time.
    Frames(300);
    EXPECT_TRUE(source.isPlaying()) << "game time stands still";
    rt.Time().timeScale = 1;
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The voice comes from the second play, because the first one ended by itself and left no
    // entry in the stopped list.
    EXPECT_EQ(Played().stopped, (std::vector<std::uint64_t>{Played().played[1].voice}));
}

TEST_F(AudioTest, OneShotsOverlapWithoutTakingTheClip) {
    AudioSource& source = Source();
    source.clip = oneSecond;
    source.volume = 0.8f;
    auto hit = AudioClip::Named("hit", 0.25);
    source.PlayOneShot(hit, 0.5f);
    source.PlayOneShot(hit);
    // A one-shot must leave the source's own clip in place, so that a later Play still starts that
    // one.
    EXPECT_EQ(source.clip, oneSecond);
    ASSERT_EQ(Played().played.size(), 2u);
    EXPECT_TRUE(Played().played[0].oneShot);
    EXPECT_FLOAT_EQ(Played().played[0].volume, 0.4f) << "volume × volumeScale";
    EXPECT_FLOAT_EQ(Played().played[1].volume, 0.8f);
    EXPECT_TRUE(source.isPlaying());
    // 15 frames are 0.25 s, the length of "hit". The source's own one-second clip was never
    // started and so does not keep it playing.
    Frames(15);
    EXPECT_FALSE(source.isPlaying());

    // A null clip is ignored: the count stays at the two earlier plays.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(Played().played.size(), 2u);
}

TEST_F(AudioTest, DelayedAndScheduledPlaysStartOnTime) {
    AudioSource& source = Source();
    source.clip = oneSecond;
    source.PlayDelayed(0.5);
    EXPECT_TRUE(source.isPlaying()) << "a scheduled clip counts as playing";
    // The delay of 0.5 s is 30 frames. Nothing may reach the backend during the first 29, and the
    // play must come on the 30th, stamped 0.5.
    Frames(29);
    EXPECT_TRUE(Played().played.empty());
    Frames(1);
    ASSERT_EQ(Played().played.size(), 1u);
    EXPECT_DOUBLE_EQ(Played().played[0].time, 0.5);
    // The clip's second is counted from its real start, not from the PlayDelayed call, so it takes
    // another 60 frames to end.
    Frames(59);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    // PlayScheduled takes an absolute game time, hence the current time plus one second. The 120
    // frames that follow run well past that moment, which shows that Stop cancelled the start.
    source.PlayScheduled(rt.Time().time + 1.0);
    source.Stop();
    Frames(120);
    EXPECT_EQ(Played().played.size(), 1u) << "stopped before it started";
}

TEST_F(AudioTest, LoopsUntilStoppedAndFollowsVolumeAndMute) {
    AudioSource& source = Source();
    source.clip = oneSecond;
    source.loop = true;
    source.Play();
    // Ten times the clip's length, so a source that ignored loop would have ended long before.
    Frames(600);
    EXPECT_TRUE(source.isPlaying());
    source.mute = true;
    Frames(1);
    source.mute = false;
    source.volume = 0.25f;
    // Unmuting and the new volume fall within the same frame, so the backend sees one change to
    // 0.25 and no step back to the old volume. The 600 unchanged frames before must not add
    // entries either.
    Frames(1);
    const std::uint64_t voice = Played().played.at(0).voice;
    EXPECT_EQ(Played().volumeChanges,
              (std::vector<std::pair<std::uint64_t, float>>{{voice, 0.0f}, {voice, 0.25f}}));
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "deactivating stops the source";
    EXPECT_EQ(Played().stopped, (std::vector<std::uint64_t>{voice}));
}

TEST_F(AudioTest, PlayOnAwakeAndDisabledSources) {
    speaker.SetActive(false);
    AudioSource& source = Source(true);
    source.clip = oneSecond;
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "an inactive source refuses to play";
    EXPECT_TRUE(Played().played.empty());
    speaker.SetActive(true);
    EXPECT_EQ(Played().played.size(), 1u) << "playOnAwake plays when the source becomes active";

    AudioSource& unknown = Source();
    unknown.clip = AudioClip::Named("mystery");
    // The play still reaches the backend and raises the count to two, although the source does not
    // report itself as playing.
    unknown.Play();
    EXPECT_EQ(Played().played.size(), 2u);
    EXPECT_FALSE(unknown.isPlaying()) << "a clip of unknown length counts as finished at once";
}

TEST_F(AudioTest, TraceRecordsEachSound) {
    std::vector<nlohmann::ordered_json> lines;
    rt.GetTrace().SetObserver([&](const nlohmann::ordered_json& line) { lines.push_back(line); });
    AudioSource& source = Source();
    source.volume = 0.8f;
    source.PlayOneShot(oneSecond, 1);
    ASSERT_EQ(lines.size(), 1u);
    // The text is compared whole, so key order matters as well as the values. A plain widening of
    // 0.8f to double would print 0.800000011920929; the expected 0.8 also checks how floats are
    // written.
    EXPECT_EQ(lines[0].dump(),
              R"({"frame":0,"time":0.0,"type":"audio","clip":"door","volume":0.8,"pitch":1.0,)"
              R"("oneShot":true,"source":"Speaker"})");
    // The observer refers to the local vector, while the runtime belongs to the fixture and
    // outlives this function.
    rt.GetTrace().SetObserver(nullptr);
}

TEST(NullAudioBackend, KeepsNothingUntilAskedToRecord) {
    // A long headless run never asks: its sounds must not pile up.
    engine::NullAudioBackend backend;
    engine::AudioVoice voice;
    voice.id = 1;
    backend.Play(voice);
    backend.SetVolume(1, 0.5f);
    backend.Stop(1);
    EXPECT_TRUE(backend.played.empty());
    EXPECT_TRUE(backend.volumeChanges.empty());
    EXPECT_TRUE(backend.stopped.empty());
    // Recording starts from here and does not bring back earlier calls: the single play below is
    // the only entry.
    backend.StartRecording();
    backend.Play(voice);
    EXPECT_EQ(backend.played.size(), 1u);
}

TEST_F(AudioTest, ListenersAreCounted) {
    auto& first = speaker.AddComponent<engine::AudioListener>();
    auto& other = scene.CreateObject("Loading camera").AddComponent<engine::AudioListener>();
    // The count is static, not tied to this runtime, so it comes out right only if no listener
    // from elsewhere is still enabled.
    EXPECT_EQ(engine::AudioListener::EnabledCount(), 2);
    other.SetEnabled(false);
    EXPECT_EQ(engine::AudioListener::EnabledCount(), 1);
    // The first listener's own enabled flag is not touched; the inactive object alone takes it out
    // of the count.
    speaker.SetActive(false);
    EXPECT_EQ(engine::AudioListener::EnabledCount(), 0);
    (void)first;
}

}  // namespace
