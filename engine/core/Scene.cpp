/*
 * Keeps a scene's top-level objects in a vector where each one remembers its slot, so DetachRoot
 * takes one out without searching. The gaps close when rootObjects next runs, which shifts later
 * objects down.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    roots_.clear();
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    object->parent_ = nullptr;
    object->SetSceneRecursive(this);
    PushRoot(std::move(object));
    if (loaded_) ref.RefreshActivation();
    return ref;
}

void Scene::PushRoot(std::unique_ptr<GameObject> object) {
    object->rootSlot_ = roots_.size();
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
    const std::size_t slot = object->rootSlot_;
    // The slot is checked against the pointer, so an object that is not a root of this scene
    // yields null.
    if (slot >= roots_.size() || roots_[slot].get() != object) return nullptr;
    ++emptySlots_;
    return std::move(roots_[slot]);
}

const std::vector<std::unique_ptr<GameObject>>& Scene::rootObjects() const {
    if (emptySlots_ > 0) {
        // [A, null, C] becomes [A, C], and C's slot drops from 2 to 1.
        std::erase(roots_, nullptr);
        for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
        emptySlots_ = 0;
    }
    return roots_;
}

GameObject* Scene::FindPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : rootObjects()) {
        if (root->IsDestroyed() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a miss below one moves on to the next.
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
