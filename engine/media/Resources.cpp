/*
 * Turns resource names and image files into textures, sprites and clips. The name-based loaders
 * find a file by trying extensions, pass it to a file-based loader and log a warning on failure;
 * the file-based image loaders return their error to the caller instead. Sprites are built on the
 * texture path, so both share its checks.
 */
#include "engine/media/Resources.h"

#include <array>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

namespace engine {

namespace {

// The order is the priority: with both a.png and a.jpg present, "a" gives a.png.
constexpr std::array<const char*, 3> kImageExtensions{".png", ".jpg", ".jpeg"};
constexpr std::array<const char*, 1> kClipExtensions{".wav"};

// The first existing file for `path` with one of `extensions` under content/Resources.
template <std::size_t N>
std::filesystem::path Find(const std::filesystem::path& contentDir, std::string_view path,
                           const std::array<const char*, N>& extensions) {
    const std::filesystem::path base = contentDir / "Resources" / std::filesystem::path(std::string(path));
    std::error_code ec;
    for (const char* ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends to the last path component without a separator. Names containing a dot stay
        // whole: "skin.v2" becomes "skin.v2.png", where replacing the extension would give
        // "skin.png".
        candidate += ext;
        // With the error_code overload a failed lookup counts as no match instead of throwing, and
        // a directory of that name is passed over.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    // An empty path is the sign of a miss that the callers test for.
    return {};
}

void Miss(std::string_view kind, std::string_view path) {
    Log::Warning("no {} resource '{}' under Resources", kind, path);
}

}  // namespace

std::shared_ptr<Texture> Resources::TextureFromFile(const std::filesystem::path& file, std::string& error,
                                                    bool decodeNow) {
    auto bytes = ReadFileBytes(file, kMaxContentImageBytes, error);
    if (!bytes) return nullptr;
    ImageLimits limits;
    // Raises only the byte cap to match the file read above; the side limit keeps its default.
    limits.maxBytes = kMaxContentImageBytes;
    std::shared_ptr<Texture> texture;
    if (decodeNow) {
        auto image = DecodeImage(*bytes, limits, error);
        if (!image) return nullptr;
        texture = std::make_shared<Texture>(std::move(*image));
    } else {
        // Gives the texture its dimensions now, so width() and height() can be used before any
        // pixel is decoded.
        const auto size = ProbeImage(*bytes, limits, error);
        if (!size) return nullptr;
        // The encoded bytes move into the texture together with these limits, because the later
        // decode checks the size again: a 10 MB file would fail under the 4 MiB default.
        texture = std::make_shared<Texture>(std::move(*bytes), *size, limits);
    }
    texture->name = file.stem().string();
    return texture;
}

std::shared_ptr<Sprite> Resources::SpriteFromFile(const std::filesystem::path& file, std::string& error,
                                                  bool decodeNow) {
    auto texture = TextureFromFile(file, error, decodeNow);
    if (!texture) return nullptr;
    // Must be computed before the texture is moved away below. A 300 by 200 image gives the
    // rectangle (0, 0, 300, 200), and the pivot of 0.5, 0.5 falls on pixel position (150, 100).
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(std::move(texture), whole, Vector2(0.5f, 0.5f));
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::filesystem::path& contentDir,
                                                std::string_view path) {
    const auto file = Find(contentDir, path, kImageExtensions);
    if (file.empty()) {
        Miss("texture", path);
        return nullptr;
    }
    std::string error;
    // Uses the default of decoding later, so a corrupt body passes here without the warning below
    // and shows up on first pixel access.
    auto texture = TextureFromFile(file, error);
    if (!texture) Log::Warning("texture resource '{}' did not load: {}", path, error);
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::filesystem::path& contentDir,
                                              std::string_view path) {
    // LoadTexture has already logged the reason for a failure, so a null result is passed on
    // silently. A missing sprite is therefore reported as a missing texture.
    auto texture = LoadTexture(contentDir, path);
    if (!texture) return nullptr;
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(std::move(texture), whole, Vector2(0.5f, 0.5f));
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::filesystem::path& contentDir,
                                               std::string_view path) {
    const auto file = Find(contentDir, path, kClipExtensions);
    if (file.empty()) {
        Miss("audio clip", path);
        return nullptr;
    }
    std::string error;
    auto clip = AudioClip::FromWavFile(file, error);
    if (!clip) Log::Warning("audio clip resource '{}' did not load: {}", path, error);
    return clip;
}

// Load has no general body, only these specialisations. Each call for a texture or sprite reads
// the file again and builds a new object, so callers who want to share one must keep the pointer.
template <>
std::shared_ptr<Texture> Resources::Load<Texture>(std::string_view path) {
    return LoadTexture(Runtime::Current().options().contentDir, path);
}

template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path) {
    return LoadSprite(Runtime::Current().options().contentDir, path);
}

template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(std::string_view path) {
    return LoadClip(Runtime::Current().options().contentDir, path);
}

}  // namespace engine
