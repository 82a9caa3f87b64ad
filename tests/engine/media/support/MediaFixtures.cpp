/*
 * Builds the image and sound files the media tests load, so that their sizes, colours and lengths
 * are known exactly. Pattern makes raw RGBA pixels, the two encoders compress them in memory, and
 * the two "Claiming" functions take such an encoded image and overwrite the size in its header.
 * Wav lays out a sound file byte by byte. All of them return bytes, which WriteFile can put on
 * disk. The encoders throw on failure, so a broken fixture does not pass for a faulty decoder.
 */
#include "engine/media/support/MediaFixtures.h"

#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace media_test {

std::vector<std::uint8_t> Pattern(int width, int height) {
    // The cast comes first so that the multiplication is done in std::size_t and not in int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Wraps from the seventh step on: x = 6 gives 240, x = 7 gives 280 - 256 = 24.
            // Expected colours in the tests have to allow for this.
            p[0] = static_cast<std::uint8_t>(x * 40);
            p[1] = static_cast<std::uint8_t>(y * 40);
            p[2] = 200;
            p[3] = 255;
        }
    }
    return rgba;
}

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Called with no buffer, libpng only reports the size needed. The stride of 0 means rows are
    // packed without gaps, as Pattern makes them.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    // The second call sets the size to the bytes really written, so anything beyond that is
    // dropped.
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba) {
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer TurboJPEG allocates the output itself, which is why it is released with
    // tjFree. Quality 95 without chroma subsampling keeps colours close to the input, but JPEG is
    // lossy and drops alpha, so exact pixel comparisons do not hold.
    const int rc = tjCompress2(handle, rgba.data(), width, 0, height, TJPF_RGBA, &buffer, &size, TJSAMP_444,
                               95, TJFLAG_ACCURATEDCT);
    std::vector<std::uint8_t> out;
    if (rc == 0) out.assign(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(handle);
    // Thrown only after the buffer and the handle have been released.
    if (rc != 0) throw std::runtime_error("tjCompress2 failed");
    return out;
}

std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    auto png = EncodePng(1, 1, Pattern(1, 1));
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4), ... CRC over type and data.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        png[at] = static_cast<std::uint8_t>(v >> 24);
        png[at + 1] = static_cast<std::uint8_t>(v >> 16);
        png[at + 2] = static_cast<std::uint8_t>(v >> 8);
        png[at + 3] = static_cast<std::uint8_t>(v);
    };
    put32(16, width);
    put32(20, height);
    // The checksum covers the 4-byte type at offset 12 and the 13 bytes of header data, 17 in all,
    // and is stored right behind them at 12 + 17 = 29. With the old value a decoder would stop at
    // the damaged header and never get to act on the claimed size.
    const auto crc = crc32(0, png.data() + 12, 17);
    put32(29, static_cast<std::uint32_t>(crc));
    return png;
}

std::vector<std::uint8_t> JpegClaiming(std::uint16_t width, std::uint16_t height) {
    auto jpeg = EncodeJpeg(8, 8, Pattern(8, 8));
    // Starts behind the two-byte start marker. The bound keeps the furthest byte written, i + 8,
    // inside the data.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        // C0 marks a baseline frame and C2 a progressive one. JPEG headers carry no checksum, so
        // changing the size needs no further repair.
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            // FFC0, length (2), precision (1), height (2), width (2).
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    throw std::runtime_error("no frame header in the encoded JPEG");
}

std::vector<std::uint8_t> Wav(double seconds, std::uint32_t rate) {
    // Cut down to whole samples before doubling for 16 bits, so the size is always even: 0.75 s at
    // 8000 Hz gives 6000 samples and 12000 bytes.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::vector<std::uint8_t> out;
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    // WAV numbers are stored with the lowest byte first, the opposite of PNG.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    tag("RIFF");
    // Counts everything after this field: "WAVE", the format chunk with its 8-byte header, the
    // LIST chunk with 3 bytes and a pad, and the data chunk. Changing a chunk below means changing
    // this sum.
    u32(4 + 8 + 16 + 8 + 3 + 1 + 8 + dataSize);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);      // sample rate
    u32(rate * 2);  // byte rate
    u16(2);         // block align
    u16(16);        // bits per sample
    tag("LIST");
    u32(3);  // odd size: one pad byte follows
    // The declared size of 3 leaves out the pad byte. A reader that does not skip it looks for the
    // data chunk one byte too early.
    out.insert(out.end(), {'a', 'b', 'c', 0});
    tag("data");
    u32(dataSize);
    out.resize(out.size() + dataSize, 0);
    return out;
}

// Creates missing parent folders and replaces an existing file, so a test may write to the same
// path again. The stream closes on return, so the file can be read straight away.
void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace media_test
