#include "engine/media/Texture.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int width, int height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format), mipChain_(mipChain) {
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

Rgba32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::SetPixel(int x, int y, Rgba32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
    pixels_[i] = color.r;
    pixels_[i + 1] = color.g;
    pixels_[i + 2] = color.b;
    pixels_[i + 3] = color.a;
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    std::string error;
    auto image = DecodeImage(bytes, limits, error);
    if (!image) {
        lastError_ = std::move(error);
        Log::Warning("texture '{}' keeps its old image: {}", name, lastError_);
        return false;
    }
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    lastError_.clear();
    return true;
}

}  // namespace engine
