#pragma once
// Decoding PNG (libpng's simplified API) and JPEG (TurboJPEG) bytes into RGBA8 pixels. Images may be
// downloaded, so every size is checked against the limits before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Largest width or height accepted, in pixels.
inline constexpr int kMaxImageSide = 4096;
// Default cap on the encoded size of an image, matching the web download cap for images.
inline constexpr std::size_t kDefaultMaxImageBytes = 4u * 1024 * 1024;

struct ImageLimits {
    int maxSide = kMaxImageSide;
    std::size_t maxBytes = kDefaultMaxImageBytes;
};

struct Rgba32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba32&) const = default;
};

// A decoded image: RGBA8 pixels, rows top to bottom.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

enum class ImageFormat { Unknown, Png, Jpeg };

// The format named by the leading signature bytes.
ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes);

// Decodes PNG or JPEG bytes; nullopt with `error` set when the bytes are not a whole, valid image
// within the limits.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                        std::string& error);

// The size an image's header announces.
struct ImageSize {
    int width = 0;
    int height = 0;
};

// Reads only the header of PNG or JPEG bytes: the size, checked against the limits as DecodeImage
// checks it; nullopt with `error` set otherwise. A body that is corrupt is only found by decoding.
std::optional<ImageSize> ProbeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                                    std::string& error);

// Reads a whole file of at most `maxBytes`; nullopt with `error` (not naming the file) set when it
// is missing, unreadable or larger than the cap (checked before reading).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                       std::size_t maxBytes, std::string& error);

}  // namespace engine
