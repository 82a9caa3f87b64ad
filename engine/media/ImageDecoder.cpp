// Image decoding for untrusted bytes. Both decoders first read only the header, the dimensions are
// checked against the limits, and only then is the RGBA8 buffer (at most 4096 × 4096 × 4 bytes by
// default) allocated; a decoder error or warning (truncation, bad checksum, corrupt data) fails the
// whole decode, so a caller never sees half an image.
#include "engine/media/ImageDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <system_error>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Takes 64-bit sizes so that libpng's unsigned and TurboJPEG's signed dimensions both widen
// without loss. A side equal to the limit passes: at 4096 by 4096 the pixel buffer comes to
// 67,108,864 bytes.
bool SizeFits(std::uint64_t width, std::uint64_t height, const ImageLimits& limits, std::string& error) {
    const auto maxSide = static_cast<std::uint64_t>(limits.maxSide);
    if (width == 0 || height == 0) {
        error = "the image has no pixels";
        return false;
    }
    if (width > maxSide || height > maxSide) {
        error = fmt::format("the image is {} by {} pixels, larger than {} a side", width, height, maxSide);
        return false;
    }
    return true;
}

std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                      std::string& error) {
    // libpng needs the struct zeroed and the version filled in before the first call, and refuses
    // to start on a version mismatch.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On failure the simplified API frees its own state; on success it must be freed unless
    // png_image_finish_read runs (which frees it either way).
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        // The message text sits inside the struct itself, so it is still readable after libpng has
        // released its own state.
        error = std::string("not a valid PNG: ") + image.message;
        return std::nullopt;
    }
    // The unsigned header values are judged before they are cast to int and multiplied into a
    // buffer size below.
    if (!SizeFits(image.width, image.height, limits, error)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Set after the header read, which stores the file's own format here. Overriding it makes
    // libpng convert grey, palette or 16-bit input to four 8-bit channels, which is what the
    // factor of 4 below counts on.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // Widened to size_t before multiplying, so the product is not computed in int.
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    // A row stride of 0 means tightly packed rows, top row first. No background colour is needed
    // because the output format keeps the alpha channel.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = std::string("corrupt PNG: ") + image.message;
        return std::nullopt;
    }
    return out;
}

// Lets unique_ptr own the TurboJPEG handle, so each early return releases it. unique_ptr skips the
// deleter for a null handle, which covers a failed tjInitDecompress.
struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                       std::string& error) {
    std::unique_ptr<void, TjDeleter> handle(tjInitDecompress());
    if (!handle) {
        error = "cannot start the JPEG decoder";
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const auto size = static_cast<unsigned long>(bytes.size());
    // Fills in the dimensions without decoding pixels. The subsampling and colour space are
    // required outputs that nothing here uses.
    if (tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling, &colorspace) !=
        0) {
        // The error text is fetched through the handle, so it has to be copied into the string
        // before the handle is destroyed on return.
        error = std::string("not a valid JPEG: ") + tjGetErrorStr2(handle.get());
        return std::nullopt;
    }
    // Tested before the casts to unsigned: -1 would turn into 18446744073709551615 and be reported
    // as an oversized image instead of a malformed one.
    if (width < 0 || height < 0) {
        error = "not a valid JPEG: negative size";
        return std::nullopt;
    }
    if (!SizeFits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), limits, error))
        return std::nullopt;
    DecodedImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Warnings (a truncated stream is one) stop the decode; LIMITSCANS refuses progressive files
    // crafted with endless scans.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    // The pitch of 0 means rows of exactly width * 4 bytes, matching the buffer. JPEG carries no
    // alpha, and TJPF_RGBA fills that channel with 255, so the result is opaque.
    if (tjDecompress2(handle.get(), bytes.data(), size, out.pixels.data(), width, 0, height, TJPF_RGBA,
                      flags) != 0) {
        error = std::string("corrupt JPEG: ") + tjGetErrorStr2(handle.get());
        return std::nullopt;
    }
    return out;
}

// The checks both the probe and the decoder make before reading a header.
bool BytesAcceptable(std::span<const std::uint8_t> bytes, const ImageLimits& limits, std::string& error) {
    // Empty input gets its own message here; otherwise it would fall through to the unknown format
    // error.
    if (bytes.empty()) {
        error = "no image data";
        return false;
    }
    // Exactly maxBytes is still accepted.
    if (bytes.size() > limits.maxBytes) {
        error = fmt::format("the image is {} bytes, over the cap of {}", bytes.size(), limits.maxBytes);
        return false;
    }
    return true;
}

}  // namespace

// Goes by content alone, so a JPEG named .png is still decoded as a JPEG. The length tests come
// first because the comparisons read 8 and 3 bytes; shorter input is Unknown.
ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

// Follows the same path as DecodeImage up to the size check, then stops without allocating pixels.
// Success therefore promises only an acceptable header, and a caller that decodes later must still
// handle failure.
std::optional<ImageSize> ProbeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                    std::string& error) {
    if (!BytesAcceptable(bytes, limits, error)) return std::nullopt;
    switch (SniffImageFormat(bytes)) {
        case ImageFormat::Png: {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
                error = std::string("not a valid PNG: ") + image.message;
                return std::nullopt;
            }
            const ImageSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
            // The verdict is kept in a variable so that the struct can be freed once for both
            // outcomes. The free is needed even on success, as no png_image_finish_read follows to
            // do it.
            const bool fits = SizeFits(image.width, image.height, limits, error);
            png_image_free(&image);
            if (!fits) return std::nullopt;
            return size;
        }
        case ImageFormat::Jpeg: {
            std::unique_ptr<void, TjDeleter> handle(tjInitDecompress());
            if (!handle) {
                error = "cannot start the JPEG decoder";
                return std::nullopt;
            }
            int width = 0, height = 0, subsampling = 0, colorspace = 0;
            if (tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                                    &width, &height, &subsampling, &colorspace) != 0) {
                error = std::string("not a valid JPEG: ") + tjGetErrorStr2(handle.get());
                return std::nullopt;
            }
            if (width < 0 || height < 0) {
                error = "not a valid JPEG: negative size";
                return std::nullopt;
            }
            if (!SizeFits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), limits,
                          error))
                return std::nullopt;
            return ImageSize{width, height};
        }
        case ImageFormat::Unknown:
            break;
    }
    // Only the Unknown case gets here, since both known formats return inside the switch.
    error = "not a PNG or JPEG image";
    return std::nullopt;
}

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                        std::string& error) {
    // Runs before the signature is looked at, so an oversized input is refused for its length
    // whatever its format.
    if (!BytesAcceptable(bytes, limits, error)) return std::nullopt;
    switch (SniffImageFormat(bytes)) {
        case ImageFormat::Png:
            return DecodePng(bytes, limits, error);
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes, limits, error);
        case ImageFormat::Unknown:
            break;
    }
    error = "not a PNG or JPEG image";
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::size_t maxBytes, std::string& error) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable file through ec instead of throwing.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the file: " + ec.message();
        return std::nullopt;
    }
    // Compared before the vector is sized, so a huge file costs no memory.
    if (size > maxBytes) {
        error = fmt::format("the file is {} bytes, over the cap of {}", size, maxBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Reads exactly the size measured above. If the file has shrunk since, the short read sets the
    // fail state and gives an error, not a buffer with a zero tail. If it has grown, the extra
    // bytes are ignored and the cap still holds. An empty file succeeds with an empty vector,
    // which the image functions then refuse as no image data.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
