/*
 * Checks the two ways sounds and images are found and read outside scene files: Resources::Load,
 * which takes a path without extension below the Resources folder, and AudioClip's own readers for
 * WAV files. The fixture fills a temporary folder with good and bad files, and the runtime built
 * on that folder is what the static Load calls rely on. The AudioClip tests need no runtime and
 * write their files straight into a folder of their own. Failures are expected as null pointers,
 * in the WAV readers together with an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/media/AudioClip.h"
#include "engine/media/InstallMedia.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/support/MediaFixtures.h"

namespace {

using namespace media_test;

class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() {
        WriteFile(content.path() / "Resources/Character/CTexture1.png", EncodePng(6, 4, Pattern(6, 4)));
        WriteFile(content.path() / "Resources/Character/CTexture2.jpg", EncodeJpeg(8, 8, Pattern(8, 8)));
        // HTML text under a .png name gives a file that is found by its path but cannot be read as
        // an image.
        const std::string html = "<html>not an image</html>";
        WriteFile(content.path() / "Resources/Character/CTexture3.png", {html.begin(), html.end()});
        WriteFile(content.path() / "Resources/Sounds/door.wav", Wav(1.5));
        engine::InstallMedia(rt);
    }

    // Declared before the runtime, which takes its content folder from this path when it is
    // constructed.
    TempDir content;
    static engine::RuntimeOptions Options(const std::filesystem::path& dir) {
        engine::RuntimeOptions options;
        options.contentDir = dir;
        return options;
    }

    engine::Runtime rt{Options(content.path())};
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
    auto png = engine::Resources::Load<engine::Texture>("Character/CTexture1");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 6);
    EXPECT_EQ(png->height(), 4);
    // The name is the last part of the path, without folder or extension.
    EXPECT_EQ(png->name, "CTexture1");

    auto jpeg = engine::Resources::Load<engine::Texture>("Character/CTexture2");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->width(), 8);

    // The same path as the first load: the requested type decides whether a texture or a sprite
    // covering the whole image comes back.
    auto sprite = engine::Resources::Load<engine::Sprite>("Character/CTexture1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 6, 4}));

    auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/door");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "door");
    EXPECT_DOUBLE_EQ(clip->length(), 1.5);
}

TEST_F(ResourcesTest, MissesGiveNull) {
    EXPECT_EQ(engine::Resources::Load<engine::Texture>("Character/CTexture9"), nullptr) << "no such file";
    EXPECT_EQ(engine::Resources::Load<engine::Texture>("Character/CTexture3"), nullptr) << "not an image";
    // The path does lead to a file, but to a WAV. A file of another kind counts as a miss, just
    // like no file at all.
    EXPECT_EQ(engine::Resources::Load<engine::Texture>("Sounds/door"), nullptr) << "not a texture";
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Character/CTexture1"), nullptr) << "not a clip";
}

TEST(AudioClipWav, LengthComesFromTheHeader) {
    TempDir dir;
    WriteFile(dir.path() / "a.wav", Wav(2.0, 22050));
    std::string error;
    auto clip = engine::AudioClip::FromWavFile(dir.path() / "a.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    // 2 s at 22050 samples per second, in one channel.
    EXPECT_EQ(clip->samples(), 44100u);

    // A header whose data size runs past the end of the file counts only what is there.
    auto streamed = Wav(1.0, 8000);
    // At 8000 Hz and two bytes per sample, one second is 16000 bytes. Taking off 8000 leaves half
    // of them, so the length is 0.5 s although the header still claims the full size.
    streamed.resize(streamed.size() - 8000);
    WriteFile(dir.path() / "cut.wav", streamed);
    clip = engine::AudioClip::FromWavFile(dir.path() / "cut.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST(AudioClipWav, BadFilesAreRefused) {
    TempDir dir;
    const auto wav = Wav(1.0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    std::vector<std::uint8_t> noFormat = wav;
    // Byte 12 is where the first chunk starts, after "RIFF", the size and "WAVE". With its tag
    // renamed, the format chunk is passed over as unknown and the data chunk arrives with no
    // format before it.
    std::copy_n("junk", 4, noFormat.begin() + 12);
    std::vector<std::uint8_t> zeroRate = wav;
    // The format chunk's body starts at byte 20, and the byte rate follows 8 bytes of it:
    // encoding, channels and sample rate.
    std::fill_n(zeroRate.begin() + 28, 4, 0);  // byte rate
    // The text case has 13 bytes, longer than the 12-byte file header, so length alone does not
    // rule it out. The cut at 30 leaves 10 of the format chunk's 16 bytes.
    const std::vector<Case> cases = {
        {"empty", {}, "not a WAV file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a WAV file"},
        {"header only", {wav.begin(), wav.begin() + 12}, "no format chunk"},
        {"format chunk renamed", noFormat, "data comes before its format"},
        {"zero byte rate", zeroRate, "no channels, sample rate or byte rate"},
        {"cut in the format chunk", {wav.begin(), wav.begin() + 30}, "format chunk is too short"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, as the checks in the loop are the same for
        // all cases.
        SCOPED_TRACE(c.name);
        WriteFile(dir.path() / "bad.wav", c.bytes);
        // Fresh for each case, so a message left by the one before cannot satisfy the check.
        std::string error;
        EXPECT_EQ(engine::AudioClip::FromWavFile(dir.path() / "bad.wav", error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AudioClipContent, MissingOrNonWavFilesAreNamedClips) {
    TempDir dir;
    std::string error;
    // Nothing was written at this path. ForContent gives a clip that has a name but no known
    // length, and does not treat the absence as an error.
    auto missing = engine::AudioClip::ForContent(dir.path() / "sounds/win.wav", error);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->name(), "win");
    EXPECT_FALSE(missing->lengthKnown());
    EXPECT_TRUE(error.empty());

    // An existing file that is not a .wav also becomes a clip of unknown length, since the length
    // is read from WAV headers.
    WriteFile(dir.path() / "music.ogg", {'O', 'g', 'g', 'S'});
    auto ogg = engine::AudioClip::ForContent(dir.path() / "music.ogg", error);
    ASSERT_NE(ogg, nullptr);
    EXPECT_FALSE(ogg->lengthKnown());

    // Only the first tag of a WAV file, too short to hold a header. Unlike a missing file, this
    // gives null and an error.
    WriteFile(dir.path() / "broken.wav", {'R', 'I', 'F', 'F'});
    EXPECT_EQ(engine::AudioClip::ForContent(dir.path() / "broken.wav", error), nullptr);
    EXPECT_FALSE(error.empty()) << "a .wav that exists but is not one is reported";
}

}  // namespace
