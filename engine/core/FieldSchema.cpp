/*
 * Builds JSON Schema fragments inside the json nodes that callers pass in; nothing is kept between
 * calls. ValueDefinitions writes the shared shapes once, and Reference points at them instead of
 * repeating them. The scalar helpers fill in a type and, where given, a "default". Array and
 * Record have each item or field described first and then look for that "default" key in the
 * result, so this key carries defaults up from the leaves to their containers.
 */
#include "engine/core/FieldSchema.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine::schema {

using json = nlohmann::json;

namespace {

// {key: PATH} with PATH a string, the shape of every path and object reference.
json PathObject(std::string_view key) {
    return {{"type", "object"},
            {"properties", {{std::string(key), {{"type", "string"}}}}},
            {"required", {key}},
            {"additionalProperties", false}};
}

json OrNull(json schema) {
    return {{"anyOf", {{{"type", "null"}}, std::move(schema)}}};
}

// Prints the float with the fewest digits that identify it and reads them back as a double,
// because plain widening would show the float's rounding error as extra digits.
double Shortest(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = value;
    std::from_chars(text, end, shortest);
    return shortest;
}

}  // namespace

// The keys set here must match the last segments of the pointers in the header, and `defs` must
// end up as the root's "$defs", or each "$ref" leads nowhere.
void ValueDefinitions(json& defs, const std::vector<std::string>& componentTypes) {
    defs["componentTypeName"] = {{"enum", componentTypes}};
    defs["objectRef"] = OrNull(PathObject("ref"));
    json component = PathObject("ref");
    // "component" is listed but not added to "required", so {"ref": PATH} alone is valid; unlisted
    // it would be refused, as additionalProperties is false.
    component["properties"]["component"] = {{"$ref", kComponentTypeName}};
    defs["componentRef"] = OrNull(std::move(component));
    defs["prefabRef"] = OrNull(PathObject("prefab"));
    defs["assetRef"] = OrNull(PathObject("asset"));
    const json number = {{"type", "number"}};
    defs["curve"] = {
        {"type", "object"},
        {"properties",
         {{"keys",
           {{"type", "array"},
            {"items",
             {{"anyOf",
               {{{"type", "array"}, {"items", number}, {"minItems", 4}, {"maxItems", 4}},
                {{"type", "object"},
                 {"properties",
                  {{"time", number}, {"value", number}, {"inTangent", number}, {"outTangent", number}}},
                 {"required", {"time", "value"}},
                 {"additionalProperties", false}}}}}}}}}},
        {"required", {"keys"}},
        {"additionalProperties", false}};
    defs["bindings"] = {
        {"type", "array"},
        {"items",
         {{"type", "object"},
          {"properties",
           {{"target", {{"type", "string"}, {"description", "path of the object whose component is called"}}},
            {"component", {{"$ref", kComponentTypeName}}},
            {"method", {{"type", "string"}, {"description", "a bindable method of the component"}}},
            {"arg",
             {{"type", {"integer", "number", "string", "boolean"}},
              {"description", "a fixed argument; without it a slider or toggle passes its own value"}}}}},
          {"required", {"target", "component", "method"}},
          {"additionalProperties", false}}}};
}

void Boolean(json& s, const bool* defaults) {
    s["type"] = "boolean";
    if (defaults) s["default"] = *defaults;
}

// A signed minimum with an unsigned maximum covers integer types up to 64 bits: std::int8_t gives
// -128 and 127, std::uint64_t gives 0 and 18446744073709551615.
void Integer(json& s, std::int64_t minimum, std::uint64_t maximum) {
    s["type"] = "integer";
    s["minimum"] = minimum;
    s["maximum"] = maximum;
}

void DefaultInteger(json& s, std::int64_t value) {
    s["default"] = value;
}

// Separate from DefaultInteger so that values above the std::int64_t maximum do not turn negative.
void DefaultUnsigned(json& s, std::uint64_t value) {
    s["default"] = value;
}

void Number(json& s, const float* defaults) {
    s["type"] = "number";
    if (defaults) s["default"] = Shortest(*defaults);
}

void Number(json& s, const double* defaults) {
    s["type"] = "number";
    if (defaults) s["default"] = *defaults;
}

void String(json& s, const std::string* defaults) {
    s["type"] = "string";
    if (defaults) s["default"] = *defaults;
}

void Enumerators(json& s, const std::vector<std::string_view>& names, std::string_view defaults) {
    s["enum"] = names;
    if (!defaults.empty()) s["default"] = defaults;
}

void Floats(json& s, std::size_t min, std::size_t max, std::string_view shape, const float* defaults,
            std::size_t count) {
    s["type"] = "array";
    s["items"] = {{"type", "number"}};
    s["minItems"] = min;
    s["maxItems"] = max;
    s["description"] = shape;
    if (!defaults) return;
    json values = json::array();
    for (std::size_t i = 0; i < count; ++i) values.push_back(Shortest(defaults[i]));
    s["default"] = std::move(values);
}

// Calls `item` with null for the general item schema, then once per default element into a scratch
// node of which only the "default" is used.
void Array(json& s, std::size_t defaultCount,
           const std::function<void(const std::size_t* index, json& item)>& item) {
    s["type"] = "array";
    item(nullptr, s["items"]);
    json values = json::array();
    for (std::size_t i = 0; i < defaultCount; ++i) {
        json described;
        item(&i, described);
        // One element without a default, such as a reference, drops the whole list's default:
        // leaving out just that element would shift the ones after it.
        if (!described.contains("default")) return;
        values.push_back(std::move(described["default"]));
    }
    s["default"] = std::move(values);
}

void Reference(json& s, const char* definition, std::string_view description) {
    s["$ref"] = definition;
    s["description"] = description;
}

void PathReference(json& s, std::string_view key, std::string_view description) {
    // Replaces the whole node, so the description has to be added afterwards.
    s = OrNull(PathObject(key));
    s["description"] = description;
}

void Record(json& s, const TypeInfo& info, const void* defaults) {
    s["type"] = "object";
    s["additionalProperties"] = false;
    json& properties = s["properties"];
    properties = json::object();
    json values = json::object();
    for (const FieldInfo& field : info.fields) {
        json& described = properties[field.name];
        field.describe(defaults, described);
        // Copied, since the property keeps its own default too. A field without one is simply
        // absent here, unlike in Array, because members are found by name.
        if (described.contains("default")) values[field.name] = described["default"];
    }
    if (defaults) s["default"] = std::move(values);
}

}  // namespace engine::schema
