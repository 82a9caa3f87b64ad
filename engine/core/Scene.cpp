#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() { roots_.clear(); }

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    object->parent_ = nullptr;
    object->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
    if (loaded_) ref.RefreshActivation();
    return ref;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Scene::FindPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->IsDestroyed() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
