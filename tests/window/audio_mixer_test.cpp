/*
 * Checks three layers of the sound output: mixing voices into a float buffer, decoding a WAV file
 * to the device's format, and the backend that plays clips on a device. The mixing tests build
 * their PCM in memory and need no device; the decoding and device tests work on small files
 * written to the temp directory. In a voice's initialiser the values are id, clip, start frame,
 * volume, pitch and loop.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/window/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"

namespace app::window {
namespace {

std::shared_ptr<const MixPcm> Pcm(std::vector<float> samples, int channels = 1) {
    auto pcm = std::make_shared<MixPcm>();
    pcm->samples = std::move(samples);
    pcm->channels = channels;
    return pcm;
}

TEST(MixVoices, SumsVoicesWithVolumePitchLoopAndEnd) {
    struct Case {
        const char* name;
        std::vector<MixVoice> voices;
        int channels;
        std::size_t outFrames;
        // Interleaved, outFrames * channels values; done below has one flag per voice.
        std::vector<float> expected;
        std::vector<bool> done;
    };
    const auto ramp = Pcm({0.1f, 0.2f, 0.3f, 0.4f});
    // Pitch is the step in clip frames per output frame. Over the ramp, pitch 2 reads frames 0 and
    // 2 and then runs past the end at 4, giving 0.1, 0.3, 0 and done; pitch 0.5 reads 0, 0.5 and
    // 1, and the middle one lies halfway between 0.1 and 0.2. Two voices at 0.7 and 0.6 add to
    // 1.3, which is clamped to 1.
    const Case cases[] = {
        {"mono clip on both sides, scaled",
         {{1, ramp, 0, 0.5f, 1, false}},
         2,
         2,
         {0.05f, 0.05f, 0.1f, 0.1f},
         {false}},
        {"ends, then silence", {{1, ramp, 2, 1, 1, false}}, 1, 4, {0.3f, 0.4f, 0, 0}, {true}},
        {"a loop wraps", {{1, ramp, 2, 1, 1, true}}, 1, 4, {0.3f, 0.4f, 0.1f, 0.2f}, {false}},
        {"pitch 2 skips frames", {{1, ramp, 0, 1, 2, false}}, 1, 3, {0.1f, 0.3f, 0}, {true}},
        {"pitch 0.5 interpolates", {{1, ramp, 0, 1, 0.5, false}}, 1, 3, {0.1f, 0.15f, 0.2f}, {false}},
        {"voices add and clamp",
         {{1, Pcm({0.7f, -0.7f}), 0, 1, 1, true}, {2, Pcm({0.6f, -0.6f}), 0, 1, 1, true}},
         1,
         2,
         {1.0f, -1.0f},
         {false, false}},
        {"a clip without samples is done", {{1, Pcm({}), 0, 1, 1, true}}, 1, 1, {0}, {true}},
        {"stereo clip keeps its sides",
         {{1, Pcm({0.1f, -0.1f}, 2), 0, 1, 1, false}},
         2,
         1,
         {0.1f, -0.1f},
         {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since MixVoices advances the voices and sets done while the cases are const.
        std::vector<MixVoice> voices = c.voices;
        // Prefilled with 9 so that a sample the mixer adds to or leaves alone, instead of
        // overwriting, shows up.
        std::vector<float> out(c.outFrames * static_cast<std::size_t>(c.channels), 9.0f);
        MixVoices(voices, out, c.channels);
        ASSERT_EQ(out.size(), c.expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6) << i;
        for (std::size_t v = 0; v < voices.size(); ++v) EXPECT_EQ(voices[v].done, c.done[v]) << v;
    }
}

// The position lives in the voice, so two buffers of two frames over a three-frame loop give 0.1,
// 0.2 and then 0.3, 0.1.
TEST(MixVoices, ContinuesWhereTheLastBufferStopped) {
    std::vector<MixVoice> voices{{1, Pcm({0.1f, 0.2f, 0.3f}), 0, 1, 1, true}};
    std::vector<float> first(2), second(2);
    MixVoices(voices, first, 1);
    MixVoices(voices, second, 1);
    EXPECT_EQ(first, (std::vector<float>{0.1f, 0.2f}));
    EXPECT_EQ(second, (std::vector<float>{0.3f, 0.1f}));
}

// Lowest byte first, as WAV wants: 22050 is 0x5622 and goes out in four bytes as 22 56 00 00.
void WriteLe(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV file of `samples` at `rate` Hz, one channel.
std::filesystem::path WriteWav(const std::string& name, const std::vector<std::int16_t>& samples, int rate) {
    const auto path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the
    // data header, then the samples. Four samples give 36 + 8 = 44.
    WriteLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2);  // PCM
    WriteLe(out, 1, 2);  // mono
    WriteLe(out, static_cast<std::uint32_t>(rate), 4);
    WriteLe(out, static_cast<std::uint32_t>(rate * 2), 4);
    WriteLe(out, 2, 2);
    WriteLe(out, 16, 2);
    out.write("data", 4);
    WriteLe(out, dataBytes, 4);
    for (std::int16_t s : samples) WriteLe(out, static_cast<std::uint16_t>(s), 2);
    return path;
}

TEST(LoadMixPcm, DecodesIntoTheDevicesChannelsAndRate) {
    const auto file = WriteWav("mix_pcm.wav", {0, 16384, -16384, 32767}, 22050);
    std::string error;
    auto same = LoadMixPcm(file, 2, 22050, error);
    ASSERT_NE(same, nullptr) << error;
    ASSERT_EQ(same->channels, 2);
    ASSERT_EQ(same->Frames(), 4u);
    // Full scale is 32768, so 16384 becomes 0.5. Samples 2 and 3 are the left and right of frame
    // 1, sample 4 the left of frame 2.
    EXPECT_NEAR(same->samples[2], 0.5f, 1e-3);
    EXPECT_NEAR(same->samples[3], 0.5f, 1e-3) << "mono reaches both sides";
    EXPECT_NEAR(same->samples[4], -0.5f, 1e-3);

    const std::vector<std::int16_t> second(2205, 1000);  // a tenth of a second
    auto resampled = LoadMixPcm(WriteWav("mix_rate.wav", second, 22050), 1, 44100, error);
    ASSERT_NE(resampled, nullptr) << error;
    // Doubling the rate turns 2205 frames into about 4410; the margin allows for some frames
    // gained or lost in the conversion.
    EXPECT_NEAR(static_cast<double>(resampled->Frames()), 4410, 64);
}

TEST(LoadMixPcm, RefusesWhatIsNotAWavFile) {
    const auto path = std::filesystem::path(testing::TempDir()) / "mix_bad.wav";
    {
        static constexpr char kJunk[] = "RIFF\x10\0\0\0WAVEjunkjunk";  // a RIFF header over no chunks
        std::ofstream(path, std::ios::binary).write(kJunk, sizeof kJunk - 1);
    }
    std::string error;
    EXPECT_EQ(LoadMixPcm(path, 2, 48000, error), nullptr);
    EXPECT_FALSE(error.empty());
    // Emptied so that the last check proves the missing file set a message of its own.
    error.clear();
    EXPECT_EQ(LoadMixPcm(std::filesystem::path(testing::TempDir()) / "missing.wav", 2, 48000, error),
              nullptr);
    EXPECT_FALSE(error.empty());
}

// The backend on SDL's dummy device, whose callback runs on its own thread as a sound card's would.
TEST(SdlAudioBackend, PlaysStopsAndRelevelsVoicesOnADevice) {
    std::string error;
    ASSERT_EQ(SdlAudioBackend::Open(error), nullptr) << "no device before SDL's audio starts";
    EXPECT_EQ(error, "SDL's audio is not started");
    // Has to be set before the audio subsystem starts, which is when SDL picks its driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    {
        auto backend = SdlAudioBackend::Open(error);
        ASSERT_NE(backend, nullptr) << error;
        const std::vector<std::int16_t> tone(22050, 8000);
        auto clip = engine::AudioClip::FromWavFile(WriteWav("mix_device.wav", tone, 22050), error);
        ASSERT_NE(clip, nullptr) << error;

        engine::AudioVoice loop;
        loop.id = 1;
        loop.clip = clip;
        // The clip lasts one second; looping keeps the voice from ending on its own before the
        // count is read.
        loop.loop = true;
        backend->Play(loop);
        engine::AudioVoice named = loop;
        named.id = 2;
        named.clip = engine::AudioClip::Named("no-file");
        backend->Play(named);  // a clip without samples makes no voice
        EXPECT_EQ(backend->Playing(), 1u);
        backend->SetVolume(1, 0.25f);
        backend->SetVolume(99, 1);  // an ended or unknown voice is no error
        backend->Stop(1);
        EXPECT_EQ(backend->Playing(), 0u);
    }  // the device closes before the voices go
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace app::window
