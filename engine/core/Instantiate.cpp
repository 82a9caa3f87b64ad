// Cloning runs in two passes: the first mirrors the hierarchy and creates every component (recording
// each source → clone pair in a CloneMap), the second copies the registered fields, remapping through
// the now complete map so references to any part of the cloned tree reach the clones, whatever order
// the objects come in.
#include "engine/core/Instantiate.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// One entry for the second pass. The pointers stay good while the tree is assembled because
// objects and components are held by unique_ptr, and `info` is non-null with a castComponent, as
// MirrorTree checks both before adding an entry.
struct ClonedComponent {
    const Component* source;
    Component* clone;
    const TypeInfo* info;
};

// Records an object and its components before descending to its children, and appends to the
// caller's `map` and `components`, so one list covers the whole tree.
std::unique_ptr<GameObject> MirrorTree(const GameObject& source, const TypeRegistry& types, CloneMap& map,
                                       std::vector<ClonedComponent>& components) {
    auto clone = std::make_unique<GameObject>(source.name());
    clone->SetTag(source.tag());
    clone->SetActive(source.activeSelf());  // not live yet: only the flag changes
    clone->transform().localPosition = source.transform().localPosition;
    clone->transform().localRotation = source.transform().localRotation;
    clone->transform().localScale = source.transform().localScale;
    if (const RectTransform* rect = source.rect()) clone->AddRect() = *rect;
    map.Add(&source, clone.get());

    for (const auto& component : source.components()) {
        if (component->IsDestroyed()) continue;
        const Component& original = *component;
        const TypeInfo* info = types.Of(original);
        std::unique_ptr<Component> copy = info && info->kind == TypeKind::Component && info->castComponent
                                              ? types.CreateComponent(info->name)
                                              : nullptr;
        // The object and its other components are still cloned. The skipped one gets no map entry,
        // so references to it have no clone to be redirected to.
        if (!copy) {
            Log::Error("cloning '{}': a {} component is not a registered component type; it is left out",
                       source.Path(), info ? info->name : CppTypeName(typeid(original)));
            continue;
        }
        Component& added = clone->AddComponent(std::move(copy));
        map.Add(component.get(), &added);
        components.push_back({component.get(), &added, info});
    }
    for (const auto& child : source.children()) {
        // A destroyed child is left out with everything below it.
        if (!child->IsDestroyed()) clone->AddChild(MirrorTree(*child, types, map, components));
    }
    return clone;
}

Scene& TargetScene(Runtime& runtime) {
    if (Scene* active = runtime.Scenes().GetActiveScene()) return *active;
    Log::Warning("instantiating with no active scene; the clone goes into a new scene");
    return runtime.Scenes().CreateScene("Untitled");
}

}  // namespace

std::unique_ptr<GameObject> CloneObject(const GameObject& original) {
    const TypeRegistry& types = Runtime::Current().Types();
    CloneMap map;
    std::vector<ClonedComponent> components;
    std::unique_ptr<GameObject> root = MirrorTree(original, types, map, components);
    for (const ClonedComponent& c : components) {
        // Both sides go through the same TypeInfo, so `source` and `target` match when field.copy
        // receives them untyped. The const_cast is there because castComponent takes a non-const
        // reference; the result is held as const void* again.
        const void* source = c.info->castComponent(const_cast<Component&>(*c.source));
        void* target = c.info->castComponent(*c.clone);
        for (const FieldInfo& field : c.info->fields) field.copy(source, target, map);
        c.clone->SetEnabled(c.source->enabled());
    }
    // Only the root gets the suffix, so names below it still match the original's. Cloning a clone
    // of "Crate" gives "Crate(Clone)(Clone)".
    root->SetName(original.name() + "(Clone)");
    return root;
}

GameObject& Instantiate(const GameObject& original) {
    return Instantiate(original, original.transform().position(), original.transform().rotation());
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    Runtime& runtime = Runtime::Current();
    std::unique_ptr<GameObject> clone = CloneObject(original);
    // The clone becomes a root with no parent, so its local values are its world values. They are
    // set before AddRoot because the object goes live there, and Awake then already sees the final
    // placement. localScale stays as copied from the original.
    clone->transform().localPosition = position;
    clone->transform().localRotation = rotation;
    return TargetScene(runtime).AddRoot(std::move(clone));
}

// The clone is complete before `parent` gains a child, so an object can be cloned under itself
// without the copy containing itself. No active scene is needed, as TargetScene is not involved.
GameObject& Instantiate(const GameObject& original, GameObject& parent) {
    return parent.AddChild(CloneObject(original));
}

// The prefab overloads pass on the template's root, so the rules for cloning and placement live
// only in the GameObject overloads.
GameObject& Instantiate(const Prefab& prefab) {
    return Instantiate(prefab.root());
}

GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation) {
    return Instantiate(prefab.root(), position, rotation);
}

GameObject& Instantiate(const Prefab& prefab, GameObject& parent) {
    return Instantiate(prefab.root(), parent);
}

}  // namespace engine
