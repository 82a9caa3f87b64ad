/*
 * Turns the JSON entries of a scene or prefab into a tree of GameObjects, reporting mistakes
 * through the LoadContext and carrying on with what is left. Build goes depth first: it makes an
 * object, fills in its settings and components, then builds its children, and hands entries with a
 * "prefab" key to BuildInstance, which clones a loaded prefab. Components made on the way are
 * noted in built_, and RunChecks goes through them once the objects are built. The object count
 * runs across the whole build, so that prefab instances can be held to a limit.
 */
#include "engine/core/ObjectBuilder.h"

#include <fmt/format.h>

#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"

namespace engine::detail {

using json = nlohmann::json;

namespace {

bool HasName(const json& entry) {
    const auto it = entry.find("name");
    return it != entry.end() && it->is_string();
}

}  // namespace

// Gives "children[2]" for list "children" and index 2, the form LoadContext can follow back to the
// JSON value.
std::string Slot(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Top-level objects get no leading slash: "" and "Door" give "Door", while "Level" and "Door" give
// "Level/Door".
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::unique_ptr<GameObject> ObjectBuilder::Build(const json& entry, const std::string& parentPath,
                                                 const std::string& slot) {
    if (entry.contains("prefab")) return BuildInstance(entry, parentPath, slot);
    const auto nameIt = entry.find("name");
    const bool named = HasName(entry);
    const std::string name = named ? nameIt->get<std::string>() : "GameObject";
    // An unnamed object is called "GameObject", but its path uses its slot, as in
    // "Level/children[2]", so that errors tell unnamed siblings apart.
    const std::string path = JoinPath(parentPath, named ? name : slot);
    ctx_.SetObjectPath(path, &entry);
    ctx_.SetField("");
    if (!named) {
        ctx_.SetField("name");
        ctx_.Error(nameIt == entry.end() ? std::string("missing \"name\"")
                                         : std::string("expected a string, found ") + JsonKindName(*nameIt));
        // Clears the field, so that the key reports below are about the object and not its name.
        ctx_.SetField("");
    }
    ReportDuplicateKeys(entry, ctx_);
    // A key read further down must be in this list as well, or content that uses it is reported.
    ReportUnknownKeys(entry, {"name", "tag", "active", "transform", "rect", "components", "children"},
                      "an object", ctx_);

    auto object = std::make_unique<GameObject>(name);
    // Counted before the children are built, so a prefab instance further down is measured against
    // a total that includes its parents.
    ++objectCount_;
    if (const auto it = entry.find("tag"); it != entry.end()) {
        ctx_.SetField("tag");
        // Starts from the present tag, so if the codec leaves the variable alone, SetTag just puts
        // the same tag back.
        std::string tag = object->tag();
        FieldCodec<std::string>::Read(*it, tag, ctx_);
        object->SetTag(std::move(tag));
    }
    if (const auto it = entry.find("active"); it != entry.end()) {
        ctx_.SetField("active");
        bool active = true;
        FieldCodec<bool>::Read(*it, active, ctx_);
        object->SetActive(active);
    }
    if (const auto it = entry.find("transform"); it != entry.end()) ReadTransform(*it, *object);
    if (const auto it = entry.find("rect"); it != entry.end()) ReadRect(*it, *object);

    if (const auto it = entry.find("components"); it != entry.end()) {
        if (!it->is_array()) {
            ctx_.SetField("components");
            ctx_.Error(std::string("expected an array of components, found ") + JsonKindName(*it));
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) ReadComponent((*it)[i], *object, path, i);
        }
    }
    if (const auto it = entry.find("children"); it != entry.end()) {
        if (!it->is_array()) {
            // Reading the components may have moved the context to another object, so the path is
            // set again.
            ctx_.SetObjectPath(path);
            ctx_.SetField("children");
            ctx_.Error(std::string("expected an array of objects, found ") + JsonKindName(*it));
        } else {
            // One set for each parent: the same name may be used again at another level.
            std::set<std::string> names;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& childEntry = (*it)[i];
                if (!childEntry.is_object()) {
                    // Building the previous child left the context at that child, so it has to
                    // come back to the parent first.
                    ctx_.SetObjectPath(path);
                    ctx_.SetField(Slot("children", i), &childEntry);
                    ctx_.Error(std::string("expected an object, found ") + JsonKindName(childEntry));
                    // A skipped entry still uses up its index, so later slots keep matching the
                    // JSON array even when the object has fewer children.
                    continue;
                }
                auto child = Build(childEntry, path, Slot("children", i));
                // This must come before the move below, as it reads the child's name. It only
                // reports: a child with a repeated name is still added.
                CheckUnique(childEntry, *child, path, names);
                object->AddChild(std::move(child));
            }
        }
    }
    ctx_.SetObjectPath(path);
    ctx_.SetField("");
    return object;
}

// An instance may override the prefab root's name, tag, active state, transform and rect.
// Components and children are not accepted here, as they come from the prefab. Without a name of
// its own, the instance takes the root's name but is reported by its slot.
std::unique_ptr<GameObject> ObjectBuilder::BuildInstance(const json& entry, const std::string& parentPath,
                                                         const std::string& slot) {
    const std::string instanceName = HasName(entry) ? entry["name"].get<std::string>() : std::string();
    const std::string path = JoinPath(parentPath, instanceName.empty() ? slot : instanceName);
    ctx_.SetObjectPath(path, &entry);
    ctx_.SetField("");
    ReportDuplicateKeys(entry, ctx_);
    ReportUnknownKeys(entry, {"prefab", "name", "tag", "active", "transform", "rect"}, "a prefab instance",
                      ctx_);
    ctx_.SetField("prefab");
    PrefabRef prefab;
    // Build has already checked that the key exists, which matters because operator[] on a const
    // json may not be used with a missing key.
    const json& prefabPath = entry["prefab"];
    if (!prefabPath.is_string()) {
        ctx_.Error(std::string("expected the path of a prefab file, found ") + JsonKindName(prefabPath));
    } else {
        prefab = ctx_.content().LoadPrefab(prefabPath.get<std::string>(), ctx_);
    }
    // After the first refusal overLimit_ stays set, so later prefabs are refused too but only one
    // error is reported.
    if (prefab && (overLimit_ || prefab->objectCount() > objectLimit_ - objectCount_)) {
        // Refused before anything of it is cloned; the loads further up are in the chain.
        if (!overLimit_) {
            // Lists the files being loaded from the outside in, then this prefab and its own
            // heaviest chain, for example "level -> room -> shelf -> book" if shelf is refused and
            // book is its largest part.
            std::string chain;
            for (const std::string& outer : ctx_.content().LoadingChain()) chain += outer + " -> ";
            chain +=
                prefab->path() + (prefab->heaviestChain().empty() ? "" : " -> " + prefab->heaviestChain());
            ctx_.Error(
                fmt::format("{} would take this load past the {} objects one scene load may create "
                            "(the {} setting); the instance is left empty",
                            chain, objectLimit_, ContentLoader::kObjectLimitSetting));
        }
        overLimit_ = true;
        // From here on a refused prefab is treated just like one that failed to load.
        prefab = nullptr;
    }
    if (prefab) {
        objectCount_ += prefab->objectCount();
        // Remembers the largest prefab used directly, together with the chain inside it. On a tie
        // the first one stays.
        if (prefab->objectCount() > heaviest_) {
            heaviest_ = prefab->objectCount();
            heaviestChain_ =
                prefab->path() + (prefab->heaviestChain().empty() ? "" : " -> " + prefab->heaviestChain());
        }
    } else {
        ++objectCount_;
    }
    // A prefab that failed to load still leaves an object, so paths to it and its siblings hold.
    std::unique_ptr<GameObject> object =
        prefab ? CloneObject(prefab->root())
               : std::make_unique<GameObject>(instanceName.empty() ? "GameObject" : instanceName);
    object->SetName(instanceName.empty() ? (prefab ? prefab->root().name() : "GameObject") : instanceName);
    if (const auto it = entry.find("tag"); it != entry.end()) {
        ctx_.SetField("tag");
        std::string tag = object->tag();
        FieldCodec<std::string>::Read(*it, tag, ctx_);
        object->SetTag(std::move(tag));
    }
    if (const auto it = entry.find("active"); it != entry.end()) {
        ctx_.SetField("active");
        // Starts from the clone's own state, where Build starts from true.
        bool active = object->activeSelf();
        FieldCodec<bool>::Read(*it, active, ctx_);
        object->SetActive(active);
    }
    if (const auto it = entry.find("transform"); it != entry.end()) ReadTransform(*it, *object);
    if (const auto it = entry.find("rect"); it != entry.end()) ReadRect(*it, *object);
    ctx_.SetObjectPath(path);
    ctx_.SetField("");
    return object;
}

void ObjectBuilder::CheckUnique(const json& entry, const GameObject& object, const std::string& parentPath,
                                std::set<std::string>& siblingNames) {
    // Unnamed entries are neither checked nor added to the set, since their names are defaults
    // that may well repeat. The error points at the later of the two entries.
    if (!HasName(entry) || siblingNames.insert(object.name()).second) return;
    ctx_.SetObjectPath(JoinPath(parentPath, object.name()), &entry);
    ctx_.SetField("");
    ctx_.Error("another object at this level is named \"" + object.name() +
               "\" too, so a path cannot tell them apart (names must be unique among siblings)");
}

void ObjectBuilder::ReadTransform(const json& v, GameObject& object) {
    ctx_.SetField("transform");
    // A value of the wrong kind is reported once and the object's transform stays as it was.
    if (!v.is_object()) {
        return ctx_.Error(
            std::string("expected a transform {\"position\", \"rotation\", \"scale\"}, found ") +
            JsonKindName(v));
    }
    ReportDuplicateKeys(v, ctx_);
    ReportUnknownKeys(v, {"position", "rotation", "scale"}, "a transform", ctx_);
    Transform& t = object.transform();
    ReadPart(v, "position", "transform", t.localPosition);
    ReadPart(v, "rotation", "transform", t.localRotation);
    ReadPart(v, "scale", "transform", t.localScale);
}

void ObjectBuilder::ReadRect(const json& v, GameObject& object) {
    ctx_.SetField("rect");
    if (!v.is_object()) {
        return ctx_.Error(
            std::string(
                "expected a rect {\"anchorMin\", \"anchorMax\", \"pivot\", \"position\", \"size\"}, found ") +
            JsonKindName(v));
    }
    ReportDuplicateKeys(v, ctx_);
    ReportUnknownKeys(v, {"anchorMin", "anchorMax", "pivot", "position", "size"}, "a rect", ctx_);
    // Added only after the kind check, so an entry that is not a JSON object adds no rect. Two
    // keys differ from the members they fill: "position" goes to anchoredPosition and "size" to
    // sizeDelta.
    RectTransform& r = object.AddRect();
    ReadPart(v, "anchorMin", "rect", r.anchorMin);
    ReadPart(v, "anchorMax", "rect", r.anchorMax);
    ReadPart(v, "pivot", "rect", r.pivot);
    ReadPart(v, "position", "rect", r.anchoredPosition);
    ReadPart(v, "size", "rect", r.sizeDelta);
}

// Everything that can rule the component out is checked before it is added, so a bad entry leaves
// the object without that component. After that, a bad field costs only itself and the other
// fields are still read.
void ObjectBuilder::ReadComponent(const json& v, GameObject& object, const std::string& path,
                                  std::size_t index) {
    ctx_.SetObjectPath(path);
    ctx_.SetField(Slot("components", index), &v);
    if (!v.is_object()) {
        return ctx_.Error(std::string("expected a component {\"type\": NAME, fields...}, found ") +
                          JsonKindName(v));
    }
    const auto typeIt = v.find("type");
    if (typeIt == v.end()) return ctx_.Error("missing \"type\" (a component is {\"type\": NAME, fields...})");
    if (!typeIt->is_string()) {
        return ctx_.Error(std::string("expected \"type\" to be a component type name, found ") +
                          JsonKindName(*typeIt));
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* info = FindComponentType(typeName, ctx_);
    if (!info) return;
    std::unique_ptr<Component> created = types_.CreateComponent(typeName);
    if (!created || !info->castComponent) {
        return ctx_.Error("component type \"" + typeName + "\" cannot be created from content");
    }
    Component& component = object.AddComponent(std::move(created));
    // Field readers and checks take an untyped pointer, so it has to come from the type's own
    // castComponent; the address of the Component base need not be the same.
    void* self = info->castComponent(component);
    ctx_.SetField(typeName, &v);
    ReportDuplicateKeys(v, ctx_);
    for (const auto& [key, value] : v.items()) {
        // Neither key is a field: "type" was used above, and the marker would otherwise be looked
        // up as one.
        if (key == "type" || key == ContentLoader::kDuplicateKeysMarker) continue;
        // Passing the value's node lets a reader go on to name "Mover.speed[2]" without one and
        // still have its errors point here.
        ctx_.SetField(typeName + "." + key, &value);
        // Handled before the type's own fields, so a field that a type itself calls "enabled" is
        // not reached from content.
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(value, enabled, ctx_);
            component.SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = info->FindField(key);
        if (!field) {
            ctx_.Error(UnknownFieldMessage(key, *info, typeName));
            continue;
        }
        try {
            field->read(self, value, ctx_);
        } catch (const std::exception& e) {
            ctx_.Error(std::string("cannot be read: ") + e.what());
        }
    }
    // Keeps plain pointers to the component and its JSON entry, so both must live until RunChecks.
    // Components cloned from a prefab are not added, so RunChecks does not visit them.
    built_.push_back({&component, info, path, &v});
}

// Call this after building, so that a check can look at objects that come later in the content
// than its own.
void ObjectBuilder::RunChecks() {
    for (const Built& b : built_) {
        if (b.info->checks.empty() || b.component->IsDestroyed()) continue;
        const void* self = b.info->castComponent(*b.component);
        // The position is set again for each check, because the one before may have moved it.
        for (const auto& check : b.info->checks) {
            // A check's fields are looked up in the component's entry.
            ctx_.SetObjectPath(b.path, b.entry);
            ctx_.SetField("");
            // A check that throws becomes an error at its component, and the remaining checks
            // still run.
            try {
                check(self, ctx_);
            } catch (const std::exception& e) {
                ctx_.Error("the " + b.info->name + " check failed: " + e.what());
            }
        }
    }
    // Clears the position, so that a later error is not blamed on the last component checked.
    ctx_.SetObjectPath("");
    ctx_.SetField("");
}

}  // namespace engine::detail
