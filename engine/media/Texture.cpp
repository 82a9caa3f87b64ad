/*
 * Holds an image either as RGBA8 pixels or as encoded bytes waiting to be decoded. A non-empty
 * encoded_ marks the waiting state, and pixel access resolves it through DecodePending before
 * touching pixels_. Rows are stored top to bottom while y counts from the bottom.
 */
#include "engine/media/Texture.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int width, int height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format), mipChain_(mipChain) {
    // Checked before the allocation; the zero fill that follows makes every pixel transparent
    // black.
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
        throw std::invalid_argument("texture size out of range");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Texture::Texture(DecodedImage image)
    : width_(image.width),
      height_(image.height),
      format_(TextureFormat::RGBA32),
      mipChain_(false),
      pixels_(std::move(image.pixels)) {
    if (width_ < 1 || height_ < 1 || pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4)
        throw std::invalid_argument("decoded image does not match its size");
}

Texture::Texture(std::vector<std::uint8_t> encoded, ImageSize size, const ImageLimits& limits)
    : width_(size.width),
      height_(size.height),
      format_(TextureFormat::RGBA32),
      mipChain_(false),
      encoded_(std::move(encoded)),
      limits_(limits) {
    // Empty bytes are refused because an empty encoded_ means nothing is pending, and pixels_
    // would then be read while it holds nothing.
    if (width_ < 1 || height_ < 1 || width_ > kMaxImageSide || height_ > kMaxImageSide || encoded_.empty())
        throw std::invalid_argument("texture size out of range");
}

void Texture::DecodePending() const {
    // Taken out before decoding, so a corrupt image is tried and logged once, not on every pixel
    // read.
    std::vector<std::uint8_t> encoded = std::move(encoded_);
    encoded_.clear();
    std::string error;
    auto image = DecodeImage(encoded, limits_, error);
    // The size must match the one already given out, since sprites may have been cut to it.
    if (image && image->width == width_ && image->height == height_) {
        pixels_ = std::move(image->pixels);
        return;
    }
    lastError_ = image ? "the image's size differs from its header's" : std::move(error);
    Log::Error("texture '{}' cannot be decoded, left transparent: {}", name, lastError_);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

Rgba32 Texture::GetPixel(int x, int y) const {
    // Tested before decoding, so a read outside the image returns transparent black without
    // triggering the decode.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    if (!encoded_.empty()) DecodePending();
    // Flips y to the stored row: in a 4 by 3 image, (1, 0) is row 2, so (2 * 4 + 1) * 4 = byte 36.
    const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::SetPixel(int x, int y, Rgba32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Decoding after the write would replace the new pixel with the file's.
    if (!encoded_.empty()) DecodePending();
    const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    pixels_[i] = color.r;
    pixels_[i + 1] = color.g;
    pixels_[i + 2] = color.b;
    pixels_[i + 3] = color.a;
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    std::string error;
    // Decodes into a local first, so a failure leaves the old pixels, size and any pending bytes
    // as they were.
    auto image = DecodeImage(bytes, limits, error);
    if (!image) {
        lastError_ = std::move(error);
        Log::Warning("texture '{}' keeps its old image: {}", name, lastError_);
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    // Drops a decode still pending from the old image, which would otherwise overwrite the new
    // pixels on the next access.
    encoded_.clear();
    lastError_.clear();
    return true;
}

}  // namespace engine
