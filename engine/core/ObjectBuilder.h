#pragma once
// Builds object trees (scene objects, prefab roots) from their JSON through the type registry, and keeps
// what the types' data checks need once references have resolved.
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine::detail {

// "objects[2]", the slot standing for an unnamed entry in messages.
std::string Slot(const char* list, std::size_t index);
std::string JoinPath(const std::string& parent, const std::string& name);

class ObjectBuilder {
  public:
    // At most `objectLimit` objects are built, counting every object a prefab instance clones.
    ObjectBuilder(const TypeRegistry& types, LoadContext& ctx, std::size_t objectLimit)
        : types_(types), ctx_(ctx), objectLimit_(objectLimit) {}

    // `slot` ("objects[2]", "children[0]") stands for the object in messages when it has no name.
    std::unique_ptr<GameObject> Build(const nlohmann::json& entry, const std::string& parentPath,
                                      const std::string& slot);
    // Reports an object whose name a sibling already has: paths could not tell them apart.
    void CheckUnique(const nlohmann::json& entry, const GameObject& object, const std::string& parentPath,
                     std::set<std::string>& siblingNames);
    void RunChecks();

    // Objects built so far, and whether an instance was refused for taking them past the limit (it was
    // reported with its prefab chain and left an empty object; later instances are left empty too).
    std::size_t objectCount() const { return objectCount_; }
    bool overLimit() const { return overLimit_; }
    // The chain of nested prefabs that holds the most objects ("prefabs/A.json -> prefabs/B.json").
    const std::string& heaviestChain() const { return heaviestChain_; }

  private:
    struct Built {
        Component* component;
        const TypeInfo* info;
        std::string path;
        const nlohmann::json* entry;  // lives as long as the builder runs
    };

    // An object entry with "prefab": a clone of that prefab's tree with its own name and placement.
    std::unique_ptr<GameObject> BuildInstance(const nlohmann::json& entry, const std::string& parentPath,
                                              const std::string& slot);
    void ReadTransform(const nlohmann::json& v, GameObject& object);
    void ReadRect(const nlohmann::json& v, GameObject& object);
    void ReadComponent(const nlohmann::json& v, GameObject& object, const std::string& path,
                       std::size_t index);
    template <class T>
    void ReadPart(const nlohmann::json& part, const char* key, const std::string& prefix, T& target) {
        if (const auto it = part.find(key); it != part.end()) {
            ctx_.SetField(prefix + "." + key, &*it);
            FieldCodec<T>::Read(*it, target, ctx_);
        }
    }

    const TypeRegistry& types_;
    LoadContext& ctx_;
    std::size_t objectLimit_;
    std::size_t objectCount_ = 0;
    bool overLimit_ = false;
    std::size_t heaviest_ = 0;
    std::string heaviestChain_;
    std::vector<Built> built_;
};

}  // namespace engine::detail
