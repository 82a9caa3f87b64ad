// The document's root tells the four kinds of file apart by their keys (a scene has "objects", an asset
// "type", the build list "scenes"; anything else is a prefab's object). Components and assets are
// chosen by their "type" with one if/then per registered type, so an editor offers the fields of the
// type written. Defaults are read from a default-constructed object of each type.
#include "engine/core/ContentSchema.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

using json = nlohmann::json;

json DefRef(const std::string& definition) {
    return {{"$ref", "#/$defs/" + definition}};
}

template <class T>
json Describe(const T& defaults) {
    json s;
    FieldSchema<T>::Describe(&defaults, s);
    return s;
}

// The schema of one component or asset type: its "type", its fields and, for components, "enabled".
json TypeDefinition(const TypeInfo& info, const void* defaults) {
    json properties = {{"type", {{"const", info.name}}}};
    if (info.kind == TypeKind::Component) properties["enabled"] = {{"type", "boolean"}, {"default", true}};
    for (const FieldInfo& field : info.fields) field.describe(defaults, properties[field.name]);
    return {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
}

// Picks the definition of the type named by "type" among `names`, each defined as PREFIX.NAME.
json ByType(const std::vector<std::string>& names, const std::string& prefix, const char* what) {
    json choices = json::array();
    for (const std::string& name : names) {
        choices.push_back({{"if", {{"required", {"type"}}, {"properties", {{"type", {{"const", name}}}}}}},
                           {"then", DefRef(prefix + "." + name)}});
    }
    return {{"type", "object"},
            {"description", what},
            {"required", {"type"}},
            {"properties", {{"type", {{"enum", names}}}}},
            {"allOf", std::move(choices)}};
}

json ObjectDefinitions(json& defs) {
    GameObject probe("defaults");
    const Transform& transform = probe.transform();
    defs["transform"] = {{"type", "object"},
                         {"properties",
                          {{"position", Describe(transform.localPosition)},
                           {"rotation", Describe(transform.localRotation)},
                           {"scale", Describe(transform.localScale)}}},
                         {"additionalProperties", false}};
    const RectTransform rect;
    defs["rect"] = {{"type", "object"},
                    {"properties",
                     {{"anchorMin", Describe(rect.anchorMin)},
                      {"anchorMax", Describe(rect.anchorMax)},
                      {"pivot", Describe(rect.pivot)},
                      {"position", Describe(rect.anchoredPosition)},
                      {"size", Describe(rect.sizeDelta)}}},
                    {"additionalProperties", false}};
    const json name = {{"type", "string"},
                       {"description", "unique among its siblings; paths join names with /"}};
    json common = {{"name", name},
                   {"tag", {{"type", "string"}, {"default", probe.tag()}}},
                   {"active", {{"type", "boolean"}, {"default", true}}},
                   {"transform", DefRef("transform")},
                   {"rect", DefRef("rect")}};
    json plain = common;
    plain["components"] = {{"type", "array"}, {"items", DefRef("component")}};
    plain["children"] = {{"type", "array"}, {"items", DefRef("object")}};
    defs["gameObject"] = {{"type", "object"},
                          {"properties", std::move(plain)},
                          {"required", {"name"}},
                          {"additionalProperties", false}};
    json instance = std::move(common);
    instance["prefab"] = {{"type", "string"}, {"description", "the prefab file, a path under content/"}};
    defs["prefabInstance"] = {
        {"type", "object"},
        {"description", "a copy of a prefab, with its own name, tag, active, transform or rect"},
        {"properties", std::move(instance)},
        {"required", {"prefab"}},
        {"additionalProperties", false}};
    return {{"if", {{"required", {"prefab"}}}},
            {"then", DefRef("prefabInstance")},
            {"else", DefRef("gameObject")}};
}

}  // namespace

json ContentSchema(const TypeRegistry& types) {
    std::vector<const TypeInfo*> sorted;
    for (const auto& info : types.All()) sorted.push_back(info.get());
    std::sort(sorted.begin(), sorted.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });

    json defs = json::object();
    std::vector<std::string> componentNames, creatableComponents, assetNames;
    for (const TypeInfo* info : sorted) {
        if (info->kind == TypeKind::Component) {
            componentNames.push_back(info->name);
            if (!info->createComponent || !info->castComponent) continue;
            const std::unique_ptr<Component> defaults = info->createComponent();
            defs["component." + info->name] = TypeDefinition(*info, info->castComponent(*defaults));
            creatableComponents.push_back(info->name);
        } else if (info->kind == TypeKind::Asset) {
            if (!info->createAsset || !info->castAsset) continue;
            const std::shared_ptr<Asset> defaults = info->createAsset();
            defs["asset." + info->name] = TypeDefinition(*info, info->castAsset(*defaults));
            assetNames.push_back(info->name);
        }
    }
    schema::ValueDefinitions(defs, componentNames);
    defs["object"] = ObjectDefinitions(defs);
    defs["component"] = ByType(creatableComponents, "component", "a component: its type and its fields");
    defs["asset"] = ByType(assetNames, "asset", "an asset file: its type and its fields");
    defs["scene"] = {
        {"type", "object"},
        {"properties",
         {{"scene", {{"type", "string"}}}, {"objects", {{"type", "array"}, {"items", DefRef("object")}}}}},
        {"required", {"objects"}},
        {"additionalProperties", false}};
    defs["buildList"] = {{"type", "object"},
                         {"description", "scenes/build.json: the scenes of the game, build index 0 first"},
                         {"properties", {{"scenes", {{"type", "array"}, {"items", {{"type", "string"}}}}}}},
                         {"required", {"scenes"}},
                         {"additionalProperties", false}};
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"title", "Cellblock content file"},
            {"description",
             "A scene, a prefab, an asset or the scene build list under content/. Generated by "
             "`cellblock schema` from the game's types: do not edit."},
            {"$defs", std::move(defs)},
            {"if", {{"required", {"objects"}}}},
            {"then", DefRef("scene")},
            {"else",
             {{"if", {{"required", {"type"}}}},
              {"then", DefRef("asset")},
              {"else",
               {{"if", {{"required", {"scenes"}}}},
                {"then", DefRef("buildList")},
                {"else", DefRef("object")}}}}}};
}

}  // namespace engine
