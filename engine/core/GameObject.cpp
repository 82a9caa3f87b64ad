/*
 * Owns the object tree (each parent holds its children and components through unique_ptr) and
 * turns changes to that tree into component callbacks. SetActive, AddChild and SetParent first
 * update flags, links and ownership, then call RefreshActivation, which compares the cached
 * activeInHierarchy_ with a freshly computed value and fires callbacks only on a difference.
 * AddComponent runs the same steps for one component on an object that is already active.
 * Callbacks may change the object while these methods are still running, so loops go by index and
 * state is tested again after Awake and OnEnable.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Implicit destruction would run in reverse declaration order, components_ before children_;
// clearing by hand puts the children first.
GameObject::~GameObject() {
    // Children and components go first so their references read null before ours does.
    children_.clear();
    components_.clear();
}

// A second call returns the existing rect with its values untouched.
RectTransform& GameObject::AddRect() {
    if (!rect_) rect_.emplace();
    return *rect_;
}

bool GameObject::IsLive() const {
    return scene_ && scene_->loaded_ && !IsDestroyed();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    const bool shouldBeActive = IsLive() && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged result ends the walk here, so the subtree is not visited and no callback fires
    // twice.
    if (shouldBeActive == activeInHierarchy_) return;
    // Must be set before the recursion at the end, because each child reads its parent's
    // activeInHierarchy_.
    activeInHierarchy_ = shouldBeActive;
    Runtime& rt = Runtime::Current();
    if (shouldBeActive) {
        // Components may be added by an Awake; walk by index.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->IsDestroyed()) continue;
            if (!c->registered_) rt.Register(*c);
            if (!c->awoken_) {
                // Set before the call, so a nested activation from inside Awake does not run Awake
                // again.
                c->awoken_ = true;
                c->Awake();
                // Awake may have deactivated or destroyed this object; going on would enable
                // components of an object that is no longer active.
                if (IsDestroyed() || !activeInHierarchy_) return;
            }
            // enabledCalled_ pairs the callbacks: OnDisable runs only for a component whose
            // OnEnable ran.
            if (c->enabled_ && !c->enabledCalled_ && !c->IsDestroyed()) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (IsDestroyed() || !activeInHierarchy_) return;
            }
            if (!c->started_) rt.QueueStart(*c);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            rt.Tasks().StopAll(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Only sets flags and stops tasks; memory stays with its owner and no OnDisable runs from here.
// TryCurrent allows for there being no runtime.
void GameObject::MarkDestroyedRecursive() {
    if (destroyed_) return;
    destroyed_ = true;
    Runtime* rt = Runtime::TryCurrent();
    for (auto& c : components_) {
        c->destroyed_ = true;
        if (rt) rt->Tasks().StopAll(c.get());
    }
    for (auto& child : children_) child->MarkDestroyedRecursive();
}

// Takes one name per turn: "a/b" looks for "a" here, then "b" below it. An empty path returns this
// object, a missing name ends with nullptr, and among siblings of equal name the first one not
// destroyed wins.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (!child->IsDestroyed() && child->name_ == part) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// Hands ownership to the caller, or returns nullptr if `child` is not a direct child. scene_ keeps
// its old value, so the caller has to update it.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    child->parent_ = this;
    // Parent and scene must both be in place before RefreshActivation, which reads them to decide
    // whether the child is active.
    child->SetSceneRecursive(scene_);
    children_.push_back(std::move(child));
    if (IsLive()) ref.RefreshActivation();
    return ref;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object, at once if it is its own new parent,
    // means the move would close a loop.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot parent '{}' under its own descendant", name_);
            return;
        }
    }
    // Read while the old parent is still linked, since the world placement depends on it.
    const Vector3 worldPos = transform_.position();
    const Quaternion worldRot = transform_.rotation();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->DetachChild(this);
    } else if (scene_) {
        self = scene_->DetachRoot(this);
    }
    if (!self) {
        Log::Error("cannot reparent '{}': it is not owned by a scene or parent", name_);
        return;
    }
    if (parent) {
        parent->children_.push_back(std::move(self));
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
    } else {
        scene_->PushRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // Moving between two active parents changes nothing here, so no OnDisable or OnEnable fires.
    RefreshActivation();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    components_.push_back(std::move(component));
    // On an inactive object the component is just stored; RefreshActivation awakens it later.
    if (activeInHierarchy_) {
        Runtime& rt = Runtime::Current();
        rt.Register(ref);
        ref.awoken_ = true;
        ref.Awake();
        if (!ref.IsDestroyed() && activeInHierarchy_ && ref.enabled_ && !ref.enabledCalled_) {
            ref.enabledCalled_ = true;
            ref.OnEnable();
        }
        if (!ref.IsDestroyed() && !ref.started_) rt.QueueStart(ref);
    }
    return ref;
}

}  // namespace engine
