#pragma once
// The game's built-in resources: files under content/Resources, named by path without extension
// ("Character/CTexture1" is content/Resources/Character/CTexture1.png). A miss, or a file that is not
// of the kind asked for, gives nullptr with a warning line.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class Texture;
class Sprite;
class AudioClip;

// Encoded images read from content are ours, not downloads: they may be larger than a download.
inline constexpr std::size_t kMaxContentImageBytes = 64u * 1024 * 1024;

class Resources {
  public:
    // T is Texture (.png, .jpg, .jpeg), Sprite (the whole texture, pivot at its centre) or AudioClip
    // (.wav). Reads from the current runtime's content folder.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    // The same from an explicit content folder.
    static std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& contentDir,
                                                std::string_view path);
    static std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& contentDir, std::string_view path);
    static std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& contentDir,
                                               std::string_view path);

    // A texture of an image file; nullptr with `error` (not naming the file) set when it cannot be.
    // Unless `decodeNow`, only the header is checked here and the pixels decode on first use (see
    // Texture); validation decodes at once so that a corrupt body is reported.
    static std::shared_ptr<Texture> TextureFromFile(const std::filesystem::path& file, std::string& error,
                                                    bool decodeNow = false);
    // A sprite of a whole image file, pivot at its centre.
    static std::shared_ptr<Sprite> SpriteFromFile(const std::filesystem::path& file, std::string& error,
                                                  bool decodeNow = false);
};

template <>
std::shared_ptr<Texture> Resources::Load<Texture>(std::string_view path);
template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path);
template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(std::string_view path);

}  // namespace engine
