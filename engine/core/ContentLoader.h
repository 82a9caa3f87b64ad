#pragma once
// Loads content files (scenes, prefabs, assets) through the type registry. Never throws on bad data:
// every problem becomes a ContentError with file, line and column, object path and field, and loading
// goes on.
//
// Paths in references ({"prefab": P}, {"asset": P}, {"texture": P}, ...) are relative to the content
// folder and may not leave it. Object references ({"ref": PATH}) resolve once every object of the file
// exists: in a scene from the scene's top level ("UGUI Root/Level_Screen"); in a prefab from the
// prefab's root, where "" or the root's own name is the root, "RootName/Child/Sub" is a descendant
// written from the root as scene paths are, and "Child/Sub" (not starting with the root's name) is the
// same descendant written relative to the root. Assets cannot hold object references.
//
// An object entry of a scene or prefab may instead be a prefab instance, {"prefab": P, "name"?, "tag"?,
// "active"?, "transform"?, "rect"?}: the prefab's tree is embedded there (its inside references follow
// the copy) under the given name and placement, and the rest of the file reaches into it by path.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

namespace engine {

class JsonPositions;
class LoadContext;
class Runtime;
class Scene;
class TypeRegistry;

// One problem found in content, located as precisely as the loader knows it.
struct ContentError {
    std::string file;        // relative to the content folder
    std::string objectPath;  // empty when the error is about the file as a whole
    std::string field;       // empty when the error is about the object as a whole
    std::string message;     // what was expected against what was found
    int line = 0;            // where in the file, 1-based; 0 when not known
    int column = 0;
    // "file:line:column: object 'path', field 'name': message", leaving out the parts not known.
    std::string ToString() const;
};

// An object template loaded from a prefab file; instantiating clones it.
class Prefab {
  public:
    const std::string& path() const { return path_; }
    const GameObject& root() const { return *root_; }
    // The objects an instance of it creates, and the chain of nested prefabs that holds the most.
    std::size_t objectCount() const { return objectCount_; }
    const std::string& heaviestChain() const { return heaviestChain_; }

  private:
    friend class ContentLoader;
    std::string path_;
    std::unique_ptr<GameObject> root_;
    std::size_t objectCount_ = 1;
    std::string heaviestChain_;
};
using PrefabRef = std::shared_ptr<const Prefab>;

// Reads scenes, prefabs, assets and resources for one runtime, caching prefabs, assets and resources
// by path, and collects every content error it meets.
class ContentLoader {
  public:
    // Content files larger than this are refused unread.
    static constexpr std::size_t kMaxFileBytes = 16u * 1024 * 1024;
    // Arrays and objects nested deeper than this are refused (deep documents would exhaust the stack of
    // anything walking them recursively).
    static constexpr int kMaxDepth = 64;
    // The most objects one scene or prefab load may create, counting what its prefab instances clone
    // (prefabs nested ten times in each other eight deep would be ten million); the setting changes it.
    static constexpr std::size_t kDefaultObjectLimit = 1'000'000;
    static constexpr const char* kObjectLimitSetting = "SCENE_OBJECT_LIMIT";
    // Key under which ParseFile lists the keys an object repeats, when asked to mark them.
    static constexpr const char* kDuplicateKeysMarker = "$duplicateKeys";

    ContentLoader(Runtime& runtime, std::filesystem::path contentDir);
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Empty when the file at `path` (normalised, relative to `folder`) really lies inside the folder;
    // else why not: a symbolic link on the way leads out of it. Safe on any thread.
    static std::string OutsideFolder(const std::filesystem::path& folder, const std::string& path);
    // The same for a path relative to the content folder.
    std::string OutsideContent(const std::string& path) const;
    TypeRegistry& types() const;
    Runtime& runtime() const { return runtime_; }

    // Parses a JSON file with the size and nesting-depth limits; nullopt with `error` set when it is
    // unreadable, too large, too deep or not JSON. With `markDuplicateKeys`, an object that repeats a key
    // gets a kDuplicateKeysMarker array naming them, which the loader reports. Safe on any thread;
    // touches no runtime state.
    // With `positions`, fills it with where each value of the document sits in the file.
    static std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, std::string& error,
                                                   bool markDuplicateKeys = false,
                                                   JsonPositions* positions = nullptr);

    // Builds a parsed scene document's objects into `scene` and resolves their references; the objects
    // join the scene only once complete (the scene is normally not live yet: no Awake runs here).
    // False when the document is no scene at all (not an object, no "objects" array): nothing is built,
    // and the error reported last says why.
    // `positions` (from ParseFile) gives errors their line and column.
    bool BuildScene(Scene& scene, const nlohmann::json& document, const std::string& file,
                    const JsonPositions* positions = nullptr);

    // Loaded once per path (relative to the content folder); nullptr with an error when it fails. The
    // forms taking a context report a bad or missing path at the field being read.
    PrefabRef LoadPrefab(const std::string& path);
    PrefabRef LoadPrefab(const std::string& path, LoadContext& referrer);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& path);
    std::shared_ptr<Asset> LoadAssetAny(const std::string& path);
    std::shared_ptr<Asset> LoadAssetAny(const std::string& path, LoadContext& referrer);

    // Resource kinds other libraries add (textures, sprites, audio clips): a loader from a full path.
    template <class R>
    void RegisterResourceLoader(
        std::function<std::shared_ptr<R>(const std::filesystem::path&, std::string&)> loader);
    // A resource of kind R, loaded once per path; nullptr with an error when it fails.
    template <class R>
    std::shared_ptr<R> LoadResource(const std::string& path);
    template <class R>
    std::shared_ptr<R> LoadResource(const std::string& path, LoadContext& referrer);

    // kDefaultObjectLimit, or the positive whole number the SCENE_OBJECT_LIMIT setting holds.
    std::size_t ObjectLimit() const;
    // The prefab and asset files being loaded, outermost first (for messages about nested loads).
    const std::vector<std::string>& LoadingChain() const { return loading_; }

    // Every error reported since the last Clear, in the order found.
    const std::vector<ContentError>& Errors() const { return errors_; }
    void ClearErrors() { errors_.clear(); }
    // Records an error (and logs it, except while ValidateAll runs, which returns them instead).
    void Report(ContentError error);
    // True while ValidateAll runs: resource loaders then check everything they would otherwise defer.
    bool validating() const { return quiet_; }

    // Starting from empty caches, builds every scene of the build list (content/scenes/build.json) into
    // throwaway scenes that never go live, then every prefab under prefabs/, then every other JSON file
    // that holds an asset ({"type": ...}; settings.json, scenes/ and server/ are not assets), each group
    // in path order, and returns every error found.
    std::vector<ContentError> ValidateAll();

  private:
    struct CacheEntry {
        std::shared_ptr<void> value;
        std::string failure;  // why it did not load, repeated to each later referrer
    };

    std::shared_ptr<void> LoadResourceErased(std::type_index type, const std::string& path,
                                             LoadContext* referrer);
    // The first steps prefab and asset loads share: the path normalised, the cache and the earlier
    // failures consulted, cycles and a missing file reported. Returns the path to read, or nullopt with
    // `cached` set to what the load returns (null after an error).
    template <class Value>
    std::optional<std::string> StartLoad(const std::string& requested, LoadContext* referrer,
                                         std::string_view kind,
                                         const std::unordered_map<std::string, Value>& cache,
                                         std::unordered_map<std::string, std::string>& failures,
                                         Value& cached);
    PrefabRef LoadPrefabImpl(const std::string& path, LoadContext* referrer);
    std::shared_ptr<Asset> LoadAssetImpl(const std::string& path, LoadContext* referrer);
    // A file that could not be parsed, at the position ParseFile gave (none when it was unreadable).
    void ReportFileError(const std::string& file, std::string message, const JsonPositions& positions);
    // Reports at the referrer when there is one, else against `path` as a whole.
    void ReportAt(LoadContext* referrer, const std::string& path, std::string message);
    // True when `path` is being loaded further up (a reference cycle), after reporting it.
    bool InCycle(const std::string& path, LoadContext* referrer);
    void ValidateScenes();
    void ValidateFiles();

    Runtime& runtime_;
    std::filesystem::path contentDir_;
    std::vector<ContentError> errors_;
    bool quiet_ = false;
    std::vector<std::string> loading_;  // prefab and asset files being read, outermost first
    std::unordered_map<std::string, PrefabRef> prefabs_;
    std::unordered_map<std::string, std::string> prefabFailures_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
    std::unordered_map<std::string, std::string> assetFailures_;
    std::unordered_map<std::type_index,
                       std::function<std::shared_ptr<void>(const std::filesystem::path&, std::string&)>>
        resourceLoaders_;
    std::unordered_map<std::string, CacheEntry> resources_;
};

template <class T>
std::shared_ptr<T> ContentLoader::LoadAsset(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAssetAny(path));
}

template <class R>
void ContentLoader::RegisterResourceLoader(
    std::function<std::shared_ptr<R>(const std::filesystem::path&, std::string&)> loader) {
    resourceLoaders_[std::type_index(typeid(R))] = [loader](const std::filesystem::path& p,
                                                            std::string& err) {
        return std::static_pointer_cast<void>(loader(p, err));
    };
}

template <class R>
std::shared_ptr<R> ContentLoader::LoadResource(const std::string& path) {
    return std::static_pointer_cast<R>(LoadResourceErased(std::type_index(typeid(R)), path, nullptr));
}

template <class R>
std::shared_ptr<R> ContentLoader::LoadResource(const std::string& path, LoadContext& referrer) {
    return std::static_pointer_cast<R>(LoadResourceErased(std::type_index(typeid(R)), path, &referrer));
}

}  // namespace engine
