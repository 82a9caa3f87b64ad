// WAV header reading: walk the RIFF chunks with every size checked against what is left of the file,
// take the format from "fmt " and the length from the "data" chunk's size over the byte rate. Only
// the headers are read; a "data" size past the end of the file (a stream header) counts what exists.
#include "engine/media/AudioClip.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Builds the value byte by byte, so host byte order doesn't matter: 44 AC 00 00 gives 44100. Each
// byte is widened to unsigned first, since shifting a promoted int left by 24 could reach its sign
// bit.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

// Walks the chunks until a data chunk follows a format chunk, then builds the clip; `error` is
// written only on failure.
std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // file_size returns a huge value on failure, so ec is tested before fileSize is used.
    if (ec || !in) {
        error = "cannot read the file";
        return nullptr;
    }
    auto read = [&](std::uint8_t* out, std::size_t n) {
        return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
    };
    std::array<std::uint8_t, 12> riff{};
    if (fileSize < riff.size() || !read(riff.data(), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    std::uint64_t pos = riff.size();
    bool haveFormat = false;
    std::uint16_t channels = 0, blockAlign = 0;
    std::uint32_t sampleRate = 0, byteRate = 0;
    // pos mirrors the stream position. A chunk header takes 8 bytes, so a shorter tail ends the
    // walk.
    while (pos + 8 <= fileSize) {
        std::array<std::uint8_t, 8> header{};
        if (!read(header.data(), header.size())) break;
        pos += header.size();
        // Held in 64 bits so that adding a pad byte to the largest 32-bit size cannot wrap.
        const std::uint64_t size = Le32(header.data() + 4);
        const std::uint64_t left = fileSize - pos;
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<std::uint8_t, 16> fmt{};
            // Both the declared size and the bytes left must cover the 16 read here, which also
            // keeps the later subtraction of 16 from wrapping.
            if (size < fmt.size() || left < fmt.size() || !read(fmt.data(), fmt.size())) {
                error = "the WAV format chunk is too short";
                return nullptr;
            }
            channels = Le16(fmt.data() + 2);
            sampleRate = Le32(fmt.data() + 4);
            byteRate = Le32(fmt.data() + 8);
            blockAlign = Le16(fmt.data() + 12);
            // byteRate divides the data size further down, so zero has to be refused here.
            if (channels == 0 || sampleRate == 0 || byteRate == 0) {
                error = "the WAV format has no channels, sample rate or byte rate";
                return nullptr;
            }
            haveFormat = true;
            pos += fmt.size();
            // Skips any format extension plus the pad byte that follows an odd-sized chunk: size
            // 18 leaves 2 bytes, size 17 leaves 1 + 1.
            const std::uint64_t rest = std::min(size - fmt.size() + (size & 1), fileSize - pos);
            in.seekg(static_cast<std::streamoff>(rest), std::ios::cur);
            pos += rest;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (!haveFormat) {
                error = "the WAV data comes before its format";
                return nullptr;
            }
            const std::uint64_t dataSize = std::min(size, left);
            // make_shared cannot reach the private constructor.
            auto clip = std::shared_ptr<AudioClip>(new AudioClip());
            clip->name_ = file.stem().string();
            // At 176400 bytes a second and 4 bytes a block, 352800 bytes give 2 seconds and 88200
            // samples, one sample covering all channels.
            clip->length_ = static_cast<double>(dataSize) / byteRate;
            clip->channels_ = channels;
            clip->frequency_ = static_cast<int>(sampleRate);
            clip->samples_ = blockAlign ? dataSize / blockAlign : 0;
            clip->file_ = file;
            return clip;
        } else {
            const std::uint64_t skip = std::min(size + (size & 1), left);
            in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
            pos += skip;
        }
        if (!in) break;
    }
    error = haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Named(std::string name, std::optional<double> length) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    // A negative or NaN length is dropped and stays unknown, while 0 counts as known.
    if (length && *length >= 0) clip->length_ = *length;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ForContent(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error_code overload doesn't throw; a failed check counts as a missing file and gives a
    // named clip.
    if (!std::filesystem::exists(file, ec)) return Named(file.stem().string());
    // Other formats are the backend's business; only WAV headers are read here.
    std::string ext = file.extension().string();
    // Lower-casing lets .WAV match too; the unsigned char parameter keeps tolower defined for
    // bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".wav") return Named(file.stem().string());
    return FromWavFile(file, error);
}

}  // namespace engine
