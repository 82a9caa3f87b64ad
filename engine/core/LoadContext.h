#pragma once
// What a field reader sees while content loads: where it is (file, object path, field) for error
// messages, the content loader for prefabs, assets and resources, and deferred reference resolution.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ContentLoader;
class GameObject;
class JsonPositions;

// The loader's position while one file loads, handed to every field reader.
class LoadContext {
  public:
    LoadContext(ContentLoader& content, std::string file) : content_(&content), file_(std::move(file)) {}

    // Where a problem is: the object and field being read, and the JSON values they were read from.
    struct Location {
        std::string objectPath, field;
        const nlohmann::json* objectNode = nullptr;
        const nlohmann::json* fieldNode = nullptr;
    };

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return location_.objectPath; }
    const std::string& field() const { return location_.field; }
    // Errors point at `node`'s line and column. The first node given for a path stays its entry: without
    // a node, a path met before (a check naming another object) gets its entry back.
    void SetObjectPath(std::string path, const nlohmann::json* node = nullptr);
    // Without a node, the field is looked up as a key of the object's node; a sub-field of the current
    // field ("items[2]" of "items") keeps the field's node; else errors point at the object.
    void SetField(std::string field, const nlohmann::json* node = nullptr);
    const Location& location() const { return location_; }
    void Restore(Location location) { location_ = std::move(location); }
    // The positions of `document`, the file being read (both must outlive this context; no document
    // when the file is not JSON). An error about no value of it, or about the file as a whole, points
    // at the document's start.
    void SetPositions(const JsonPositions* positions, const nlohmann::json* document) {
        positions_ = positions;
        document_ = document;
    }

    // Reports a problem at the current file, line and column, object and field.
    void Error(std::string message);
    ContentLoader& content() const { return *content_; }
    // Report at `field` a scene the content loads, by build index or by name, that the build list lacks.
    // Nothing is checked while no build list is loaded (a prefab read on its own).
    void CheckBuildIndex(std::string field, int buildIndex);
    void CheckSceneName(std::string field, std::string_view name);

    // Object references are resolved once every object of the scene or prefab exists: `resolve`
    // runs then, with this context's location restored.
    void Defer(std::function<void(LoadContext&)> resolve);
    // An object of the scene (or prefab) being loaded, by path from its top level; nullptr if none.
    GameObject* FindObject(const std::string& path) const;
    // False while an asset loads: assets live outside any scene and cannot name its objects.
    bool HasObjects() const { return static_cast<bool>(lookup_); }
    // The top-level objects of the scene being built (its new ones and those it already holds), for
    // data checks that look across a whole level; empty while a prefab or an asset loads.
    const std::vector<GameObject*>& sceneRoots() const { return sceneRoots_; }
    void SetSceneRoots(std::vector<GameObject*> roots) { sceneRoots_ = std::move(roots); }

    // Used by the loader: the lookup for FindObject, and running the deferred work.
    void SetObjectLookup(std::function<GameObject*(const std::string&)> lookup) {
        lookup_ = std::move(lookup);
    }
    void RunDeferred();

  private:
    struct Deferred {
        Location location;
        std::function<void(LoadContext&)> resolve;
    };
    ContentLoader* content_;
    std::string file_;
    Location location_;
    std::unordered_map<std::string, const nlohmann::json*> entries_;  // object path -> its first node
    const JsonPositions* positions_ = nullptr;
    const nlohmann::json* document_ = nullptr;
    std::function<GameObject*(const std::string&)> lookup_;
    std::vector<Deferred> deferred_;
    std::vector<GameObject*> sceneRoots_;
};

// Source → clone, for remapping references inside an object tree that was cloned.
class CloneMap {
  public:
    void Add(const Object* source, Object* clone) { map_[source] = clone; }
    // The clone of `source`, or `source` itself when it was not part of the cloned tree.
    template <class T>
    T* Map(T* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? source : static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
