#pragma once
// One scene: a named set of top-level objects, loaded from a scene file or built in code.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 when not in the build list
    bool isLoaded() const { return loaded_; }
    const std::filesystem::path& file() const { return file_; }

    // The top-level objects in the order they joined.
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const;
    // Adds a top-level object; in a loaded scene it goes live at once (Awake, OnEnable).
    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    GameObject& CreateObject(std::string name) {
        return AddRoot(std::make_unique<GameObject>(std::move(name)));
    }
    // An object by path from the top level ("UGUI Root/Level_Screen"), active or not.
    GameObject* FindPath(std::string_view path) const;

  private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;

    // Takes a top-level object out in O(1): its slot is left empty until the list is next read.
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);
    // Appends a top-level object, keeping its slot index.
    void PushRoot(std::unique_ptr<GameObject> object);
    bool HasRoots() const { return roots_.size() > emptySlots_; }

    std::string name_;
    int buildIndex_;
    std::filesystem::path file_;
    bool loaded_ = false;
    bool unloading_ = false;
    // Detached roots leave null slots (emptySlots_ of them), squeezed out by the next read, so that
    // tearing down a big scene root by root stays linear; readers never see a null.
    mutable std::vector<std::unique_ptr<GameObject>> roots_;
    mutable std::size_t emptySlots_ = 0;
};

}  // namespace engine
