/*
 * Backs the field codecs with the work that needs the full JSON library: checking a value's kind,
 * converting it, and reporting a mismatch through the LoadContext. The small readers hand back an
 * empty optional or false on failure, so a codec can leave its field as it was. Objects are walked
 * key by key, with the context's field path moved to each key for error messages and restored
 * afterwards. A scene reference takes two steps: its shape is checked while reading, and its
 * object is looked up from a deferred callback.
 */
#include "engine/core/FieldCodec.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The article is part of each result because callers append it straight after "found". Signed and
// unsigned integers share one wording, since that split is a detail of the parser.
const char* JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

namespace detail {

bool IsNull(const nlohmann::json& v) {
    return v.is_null();
}

std::optional<bool> ReadBool(const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_boolean()) {
        ctx.Error(std::string("expected a bool, found ") + JsonKindName(v));
        return std::nullopt;
    }
    return v.get<bool>();
}

// The lower bound is signed and the upper one unsigned so that one function serves the different
// integer widths. For an 8-bit unsigned field the range is 0 to 255: 300 fails the first branch
// and -1 the second. A value written as 3.0 is stored as a float and is refused.
std::optional<std::int64_t> ReadInteger(const nlohmann::json& v, std::int64_t min, std::uint64_t max,
                                        LoadContext& ctx) {
    if (!v.is_number_integer()) {
        ctx.Error(std::string("expected an integer, found ") + JsonKindName(v));
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned. Comparing them before the cast keeps a
    // value above the signed 64-bit limit from turning negative and passing as small.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > max) {
            ctx.Error("integer out of range");
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    const auto i = v.get<std::int64_t>();
    // Only a positive value is compared with max: cast to unsigned, -1 would become a huge number
    // and be rejected even where min allows it.
    if (i < min || (i > 0 && static_cast<std::uint64_t>(i) > max)) {
        ctx.Error("integer out of range");
        return std::nullopt;
    }
    return i;
}

// Integers are accepted too, so a float field may be written as 2 instead of 2.0.
std::optional<double> ReadNumber(const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_number()) {
        ctx.Error(std::string("expected a number, found ") + JsonKindName(v));
        return std::nullopt;
    }
    return v.get<double>();
}

std::optional<std::string> ReadString(const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_string()) {
        ctx.Error(std::string("expected a string, found ") + JsonKindName(v));
        return std::nullopt;
    }
    return v.get<std::string>();
}

// Matching is exact, including case. The enum codec uses the returned index in its own entry
// table, so `names` must keep that table's order.
std::optional<std::size_t> ReadEnumerator(const nlohmann::json& v, std::span<const std::string_view> names,
                                          LoadContext& ctx) {
    if (!v.is_string()) {
        ctx.Error(std::string("expected an enumerator name, found ") + JsonKindName(v));
        return std::nullopt;
    }
    const auto& name = v.get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return i;
    }
    std::string known;
    for (const std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    ctx.Error("unknown enumerator \"" + name + "\" (expected one of " + known + ")");
    return std::nullopt;
}

std::optional<std::size_t> ArraySize(const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) {
        ctx.Error(std::string("expected an array, found ") + JsonKindName(v));
        return std::nullopt;
    }
    return v.size();
}

// The index must be below the count ArraySize returned, because the const operator[] does no
// bounds check.
const nlohmann::json& Element(const nlohmann::json& array, std::size_t index) {
    return array[index];
}

}  // namespace detail

// `out` needs room for maxCount floats. Only as many as the array holds are written, so a color
// [1,0,0] fills three slots and keeps the alpha of 1 the caller preset.
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount,
                LoadContext& ctx, const char* what) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        ctx.Error(std::string("expected ") + what + ", found " +
                  (v.is_array() ? "an array of " + std::to_string(v.size()) : std::string(JsonKindName(v))));
        return false;
    }
    // All elements are checked before the first is stored, so a bad one leaves `out` untouched.
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            ctx.Error(std::string("expected ") + what + " of numbers, found " + JsonKindName(v[i]) + " at " +
                      std::to_string(i));
            return false;
        }
    }
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    return true;
}

std::string SubField(const std::string& field, std::string_view name) {
    return field.empty() ? std::string(name) : field + "." + std::string(name);
}

// The parsed object holds just the last value of a repeated key; the repeated names come from an
// array stored under the marker key.
void ReportDuplicateKeys(const nlohmann::json& object, LoadContext& ctx) {
    if (!object.is_object()) return;
    const auto it = object.find(ContentLoader::kDuplicateKeysMarker);
    if (it == object.end() || !it->is_array()) return;
    const LoadContext::Location outer = ctx.location();
    for (const auto& key : *it) {
        if (!key.is_string()) continue;
        const std::string& name = key.get_ref<const std::string&>();
        const auto kept = object.find(name);
        // Each path is built from the saved outer field, not the current one, so names do not pile
        // up: under "a", keys x and y give "a.x" and "a.y".
        ctx.SetField(SubField(outer.field, name), kept == object.end() ? nullptr : &*kept);
        ctx.Error("the key appears more than once in one object; only the last value is used");
    }
    ctx.Restore(outer);
}

void ReportUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       std::string_view what, LoadContext& ctx) {
    if (!object.is_object()) return;
    // Called for every object and binding loaded: the list of expected keys is spelled out only when
    // there is an error to report.
    std::string expected;
    for (const auto& [key, value] : object.get_ref<const nlohmann::json::object_t&>()) {
        if (key == ContentLoader::kDuplicateKeysMarker) continue;
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || key == k;
        if (!isKnown) {
            if (expected.empty()) {
                for (std::string_view k : known) expected += (expected.empty() ? "" : ", ") + std::string(k);
            }
            const LoadContext::Location outer = ctx.location();
            // The path stays on the enclosing field, while the value passed is the offending one.
            ctx.SetField(outer.field, &value);
            ctx.Error("unknown key \"" + key + "\" in " + std::string(what) + " (expected " + expected + ")");
            ctx.Restore(outer);
        }
    }
}

std::string TypeDisplayName(const LoadContext& ctx, std::type_index type) {
    if (const TypeInfo* info = ctx.content().types().Find(type)) return info->name;
    return CppTypeName(type);
}

std::string CppTypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates the buffer with malloc and leaves freeing to the caller, so the name
    // is copied first. On failure the mangled name is used and free receives null, which is
    // harmless.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drops the 8 characters of a leading "engine::" only; a namespace inside template arguments
    // stays.
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

namespace detail {

// Null counts as malformed here, so callers handle it beforehand. Unknown or repeated keys are
// reported without failing the read. `reference.path` may already be set when a bad "component"
// makes this return false.
bool ReadReference(const nlohmann::json& v, Reference& reference, bool allowComponent, LoadContext& ctx) {
    const char* shape = allowComponent
                            ? "a reference {\"ref\": PATH} or {\"ref\": PATH, \"component\": TYPE}, or null"
                            : "an object reference {\"ref\": PATH} or null";
    const auto ref = v.is_object() ? v.find("ref") : v.end();
    if (!v.is_object() || ref == v.end() || !ref->is_string()) {
        ctx.Error(
            std::string("expected ") + shape + ", found " +
            (v.is_object() && ref == v.end() ? std::string("an object without \"ref\"") : JsonKindName(v)));
        return false;
    }
    reference.path = ref->get<std::string>();
    ReportDuplicateKeys(v, ctx);
    if (allowComponent) {
        ReportUnknownKeys(v, {"ref", "component"}, "a reference", ctx);
    } else {
        ReportUnknownKeys(v, {"ref"}, "an object reference", ctx);
    }
    // Without allowComponent the key has already been reported as unknown and is ignored.
    if (const auto component = v.find("component"); allowComponent && component != v.end()) {
        if (!component->is_string()) {
            ctx.Error(std::string("expected \"component\" to be a component type name, found ") +
                      JsonKindName(*component));
            return false;
        }
        reference.component = component->get<std::string>();
    }
    return true;
}

GameObject* ResolveRefObject(const std::string& path, LoadContext& ctx) {
    if (!ctx.HasObjects()) {
        ctx.Error("an asset cannot reference scene objects (found {\"ref\": \"" + path + "\"})");
        return nullptr;
    }
    GameObject* object = ctx.FindObject(path);
    if (!object) ctx.Error("no object at path \"" + path + "\"");
    return object;
}

// With several matches, the order of components() decides. A type without castComponent matches
// nothing. The object keeps ownership of the result.
Component* FindComponentOfType(const GameObject& object, const TypeInfo& info) {
    for (const auto& c : object.components()) {
        if (!c->IsDestroyed() && info.castComponent && info.castComponent(*c)) return c.get();
    }
    return nullptr;
}

const TypeInfo* FindComponentType(const std::string& name, LoadContext& ctx) {
    const TypeInfo* info = ctx.content().types().Find(name);
    if (!info) {
        ctx.Error("unknown component type \"" + name + "\"");
        return nullptr;
    }
    if (info->kind != TypeKind::Component) {
        ctx.Error("\"" + name + "\" is " + (info->kind == TypeKind::Asset ? "an asset" : "a record") +
                  " type, not a component type");
        return nullptr;
    }
    return info;
}

const std::string& TypeName(const TypeInfo& info) {
    return info.name;
}

bool ReadPathRef(const nlohmann::json& v, const char* key, std::string& path, LoadContext& ctx) {
    const auto it = v.is_object() ? v.find(key) : v.end();
    if (!v.is_object() || it == v.end() || !it->is_string()) {
        std::string found = JsonKindName(v);
        // Naming a key that is present helps spot a mix-up: {"prefab": P} in an asset field gives:
        // an object without "asset" (with "prefab").
        if (v.is_object() && it == v.end()) {
            found = "an object without \"" + std::string(key) + "\"";
            if (!v.empty()) found += " (with \"" + v.begin().key() + "\")";
        }
        ctx.Error("expected {\"" + std::string(key) + "\": PATH} or null, found " + found);
        return false;
    }
    ReportDuplicateKeys(v, ctx);
    ReportUnknownKeys(v, {key}, "a path reference", ctx);
    path = it->get<std::string>();
    return true;
}

std::string AssetTypeName(const LoadContext& ctx, const Asset& asset) {
    // typeid on the reference yields the asset's dynamic type, not the base class.
    return TypeDisplayName(ctx, std::type_index(typeid(asset)));
}

std::string UnknownFieldMessage(const std::string& key, const TypeInfo& info, const std::string& typeName) {
    std::string known;
    for (const auto& f : info.fields) known += (known.empty() ? "" : ", ") + f.name;
    return "unknown field \"" + key + "\" of " + typeName + " (" +
           (known.empty() ? typeName + " has no fields" : "expected " + known) + ")";
}

// `record` must point to an instance of the type `info` describes, since the field readers write
// through the untyped pointer. It must also stay at that address until deferred references
// resolve, because they keep a reference to their field. Fields absent from the JSON keep their
// current value, and one bad field does not stop the others.
void ReadRecord(const nlohmann::json& v, void* record, const TypeInfo& info, std::type_index type,
                LoadContext& ctx) {
    if (!v.is_object()) {
        return ctx.Error("expected an object of " + TypeDisplayName(ctx, type) + " fields, found " +
                         JsonKindName(v));
    }
    ReportDuplicateKeys(v, ctx);
    const LoadContext::Location outer = ctx.location();
    for (const auto& [key, value] : v.items()) {
        if (key == ContentLoader::kDuplicateKeysMarker) continue;
        // Set before the lookup so that an unknown key is also reported at its own path, and so
        // that nested records extend it.
        ctx.SetField(SubField(outer.field, key), &value);
        const FieldInfo* f = info.FindField(key);
        if (!f) {
            ctx.Error(UnknownFieldMessage(key, info, TypeDisplayName(ctx, type)));
            continue;
        }
        f->read(record, value, ctx);
    }
    ctx.Restore(outer);
}

void RemapRecord(void* record, const TypeInfo& info, const CloneMap& map) {
    // Copying a field onto itself runs its remap.
    for (const auto& f : info.fields) f.copy(record, record, map);
}

}  // namespace detail

void FieldCodec<PrefabRef>::Read(const nlohmann::json& v, PrefabRef& out, LoadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    std::string path;
    if (!detail::ReadPathRef(v, "prefab", path, ctx)) return;
    // A load that yields null keeps the previous prefab; just an explicit null clears the field.
    if (PrefabRef prefab = ctx.content().LoadPrefab(path, ctx)) out = std::move(prefab);
}

}  // namespace engine
