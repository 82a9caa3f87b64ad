#pragma once
// A 2D image in memory: width, height and RGBA8 pixels (rows top to bottom). Created at a size and
// format, and refilled in place from PNG or JPEG bytes, so every sprite and material holding it sees
// the new image.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/media/ImageDecoder.h"
#include "engine/media/MediaResourceKinds.h"

namespace engine {

// The storage format asked for at creation; pixels are always kept as RGBA8 in memory.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };

class Texture {
  public:
    // A texture of `width` by `height` transparent black pixels; sizes must lie in 1..kMaxImageSide.
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    // A texture holding a decoded image.
    explicit Texture(DecodedImage image);
    // A texture of an encoded image whose header has been read (`size`): the pixels are decoded the
    // first time they are read or written, so images nothing draws (a headless run) cost neither the
    // decode nor the memory. A body that then fails to decode leaves transparent black pixels, with
    // lastError() saying why.
    Texture(std::vector<std::uint8_t> encoded, ImageSize size, const ImageLimits& limits);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    // RGBA8, width × height × 4 bytes, the first row is the top of the image.
    const std::vector<std::uint8_t>& pixels() const {
        if (!encoded_.empty()) DecodePending();
        return pixels_;
    }
    // True while the image is still held encoded (nothing has read its pixels yet).
    bool decodePending() const { return !encoded_.empty(); }
    // The pixel at column x, row y counted from the bottom (texture space, as sprite rectangles are);
    // transparent black outside the image.
    Rgba32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba32 color);

    // Replaces size and pixels from PNG or JPEG bytes. On any failure (not an image, too large,
    // truncated, corrupt) the old size and pixels stay, lastError() says why, and it returns false.
    bool LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});
    const std::string& lastError() const { return lastError_; }

    std::string name;

  private:
    void DecodePending() const;

    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    // Decoding on first use happens behind const readers, hence mutable; textures live on the main
    // thread only.
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::vector<std::uint8_t> encoded_;  // empty once decoded
    ImageLimits limits_;
    mutable std::string lastError_;
};

}  // namespace engine
