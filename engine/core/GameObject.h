#pragma once
// A scene object: name, tag, active flag, parent and ordered children, transform, components.
// Objects belong to a scene; an object outside any loaded scene (a prefab template) is never
// awakened and receives no calls.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating an object runs Awake (first time) and OnEnable of its components and its children's;
    // deactivating runs OnDisable and stops their timed tasks.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    RectTransform* rect() { return rect_ ? &*rect_ : nullptr; }
    const RectTransform* rect() const { return rect_ ? &*rect_ : nullptr; }
    RectTransform& AddRect();

    Scene* scene() const { return scene_; }
    // In a loaded scene and not destroyed: its components take part in the frame.
    bool IsLive() const;

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // A descendant by relative path ("a/b"), active or not.
    GameObject* FindChild(std::string_view path) const;
    // The names from the scene's top level joined by "/".
    std::string Path() const;
    // Moves this object under `parent` (nullptr: the top level of its scene), keeping its world
    // placement when `worldPositionStays`.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Appends an object that has no parent yet as the last child.
    GameObject& AddChild(std::unique_ptr<GameObject> child);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->frameCalls_ = T::template FrameCallsOf<T>();
        return static_cast<T&>(AddComponent(std::move(component)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first component of type T (destroyed ones excluded).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // On this object or its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // On this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;

  private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Component;

    void SetSceneRecursive(Scene* scene);
    // Brings activeInHierarchy in line with activeSelf, the parent and liveness, firing transitions.
    void RefreshActivation();
    void MarkDestroyedRecursive();
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    // What a frame reads of most objects (whether it is there, its parent and its placement) comes
    // first, next to the base's destroyed flag, so reading a position takes one or two cache lines.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    GameObject* parent_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::size_t rootSlot_ = 0;  // index in the scene's root list while a top-level object
    std::vector<std::unique_ptr<GameObject>> children_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::optional<RectTransform> rect_;
};

// Shows or hides an object held by reference; one that has gone is left alone.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace engine

#include "engine/core/GameObject.inl"
