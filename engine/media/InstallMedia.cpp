/*
 * Prepares a runtime for media content in three steps: modules first, then type names, then the
 * loaders that turn file references into objects. The loaders run later, when content asks for a
 * resource, and report failure through their error argument.
 */
#include "engine/media/InstallMedia.h"

#include <memory>

#include "engine/core/ContentLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Material.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/Tweens.h"

namespace engine {

void InstallMedia(Runtime& runtime) {
    // An audio system that is already installed is kept, so a host may add one with its own
    // backend beforehand, and a repeated call does not add a second.
    if (!runtime.TryGet<AudioSystem>()) runtime.AddModule(std::make_unique<AudioSystem>(runtime));
    if (!runtime.TryGet<AnimatorSystem>()) runtime.AddModule(std::make_unique<AnimatorSystem>());

    TypeRegistry& types = runtime.Types();
    types.Component<AudioSource>("AudioSource");
    types.Component<AudioListener>("AudioListener");
    types.Component<Animator>("Animator");
    types.Component<TweenPosition>("TweenPosition");
    types.Component<TweenScale>("TweenScale");
    types.Component<TweenAlpha>("TweenAlpha");
    types.Asset<Material>("Material");

    ContentLoader& content = runtime.Content();
    // A game run decodes images on first use; validation decodes them all so corrupt ones are listed.
    content.RegisterResourceLoader<Texture>(
        [&content](const std::filesystem::path& file, std::string& error) {
            // validating() is asked on each load, not at installation, so the mode may be set
            // after this function has run.
            return Resources::TextureFromFile(file, error, content.validating());
        });
    content.RegisterResourceLoader<Sprite>([&content](const std::filesystem::path& file, std::string& error) {
        return Resources::SpriteFromFile(file, error, content.validating());
    });
    content.RegisterResourceLoader<AudioClip>([](const std::filesystem::path& file, std::string& error) {
        return AudioClip::ForContent(file, error);
    });
}

}  // namespace engine
