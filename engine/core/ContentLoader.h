#pragma once
// Loads content files (scenes, prefabs, assets) through the type registry. Never throws on bad data:
// every problem becomes a ContentError with file, object path and field, and loading goes on.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

namespace engine {

class Runtime;
class Scene;

struct ContentError {
    std::string file;        // relative to the content folder
    std::string objectPath;  // empty when the error is about the file as a whole
    std::string field;       // empty when the error is about the object as a whole
    std::string message;     // what was expected against what was found
    // "file: object 'path', field 'name': message"
    std::string ToString() const;
};

// An object template loaded from a prefab file; instantiating clones it.
class Prefab {
public:
    const std::string& path() const { return path_; }
    const GameObject& root() const { return *root_; }

private:
    friend class ContentLoader;
    std::string path_;
    std::unique_ptr<GameObject> root_;
};
using PrefabRef = std::shared_ptr<const Prefab>;

class ContentLoader {
public:
    ContentLoader(Runtime& runtime, std::filesystem::path contentDir);
    ~ContentLoader();

    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Parses a JSON file with a nesting-depth limit. Safe on any thread; touches no runtime state.
    static std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, std::string& error);

    // Builds a parsed scene document's objects into `scene` (not yet live) and resolves references.
    void BuildScene(Scene& scene, const nlohmann::json& document, const std::string& file);
    // Loaded once per path (relative to the content folder); nullptr with an error when it fails.
    PrefabRef LoadPrefab(const std::string& path);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& path);
    std::shared_ptr<Asset> LoadAssetAny(const std::string& path);

    // Resource kinds other libraries add (textures, sprites, audio clips): a loader from a full path.
    template <class R>
    void RegisterResourceLoader(std::function<std::shared_ptr<R>(const std::filesystem::path&, std::string&)> loader);
    template <class R>
    std::shared_ptr<R> LoadResource(const std::string& path);

    // Every error reported since the last Clear, in the order found.
    const std::vector<ContentError>& Errors() const { return errors_; }
    void ClearErrors() { errors_.clear(); }
    void Report(ContentError error);

    // Loads every scene of the build list and every prefab and asset file under the content folder,
    // and returns every error found.
    std::vector<ContentError> ValidateAll();

private:
    std::shared_ptr<void> LoadResourceErased(std::type_index type, const std::string& path);

    Runtime& runtime_;
    std::filesystem::path contentDir_;
    std::vector<ContentError> errors_;
    std::unordered_map<std::string, PrefabRef> prefabs_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::filesystem::path&, std::string&)>>
        resourceLoaders_;
    std::unordered_map<std::string, std::shared_ptr<void>> resources_;
};

template <class T>
std::shared_ptr<T> ContentLoader::LoadAsset(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAssetAny(path));
}

template <class R>
void ContentLoader::RegisterResourceLoader(
    std::function<std::shared_ptr<R>(const std::filesystem::path&, std::string&)> loader) {
    resourceLoaders_[std::type_index(typeid(R))] = [loader](const std::filesystem::path& p, std::string& err) {
        return std::static_pointer_cast<void>(loader(p, err));
    };
}

template <class R>
std::shared_ptr<R> ContentLoader::LoadResource(const std::string& path) {
    return std::static_pointer_cast<R>(LoadResourceErased(std::type_index(typeid(R)), path));
}

}  // namespace engine
