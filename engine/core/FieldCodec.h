#pragma once
// Reading scene-file values into C++ fields, and remapping references when an object is cloned.
// FieldCodec<T> has `static void Read(const nlohmann::json&, T&, LoadContext&)` (reporting any problem
// through the context and leaving the field unchanged) and `static void Remap(T&, const CloneMap&)`.
// Other libraries add codecs for their own value types next to those types.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"

namespace engine {

template <class T, class Enable = void>
struct FieldCodec;

class AnimationCurve;
class EventBindings;
struct TypeInfo;
template <class T>
class TypeBuilder;
template <class T>
const TypeInfo& RecordInfo();

// Short name of a JSON value's kind, for "expected X, found Y" messages.
const char* JsonKindName(const nlohmann::json& value);

// Enumerations are written by name. Specialise next to the enum:
//   template <> struct engine::EnumTraits<Kind> {
//       static constexpr std::array<std::pair<std::string_view, Kind>, 2> entries{
//           {{"A", Kind::A}, {"B", Kind::B}}};
//   };
template <class E>
struct EnumTraits;

template <class E>
std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumTraits<E>::entries) {
        if (v == value) return name;
    }
    return {};
}

template <class T>
struct NoRemap {
    static void Remap(T&, const CloneMap&) {}
};

template <>
struct FieldCodec<bool> : NoRemap<bool> {
    static void Read(const nlohmann::json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) return ctx.Error(std::string("expected a bool, found ") + JsonKindName(v));
        out = v.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : NoRemap<T> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        if (!v.is_number_integer())
            return ctx.Error(std::string("expected an integer, found ") + JsonKindName(v));
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return ctx.Error("integer out of range");
            out = static_cast<T>(u);
            return;
        }
        auto i = v.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (i > 0 &&
             static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            return ctx.Error("integer out of range");
        out = static_cast<T>(i);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : NoRemap<T> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        if (!v.is_number()) return ctx.Error(std::string("expected a number, found ") + JsonKindName(v));
        out = v.get<T>();
    }
};

template <>
struct FieldCodec<std::string> : NoRemap<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) return ctx.Error(std::string("expected a string, found ") + JsonKindName(v));
        out = v.get<std::string>();
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : NoRemap<E> {
    static void Read(const nlohmann::json& v, E& out, LoadContext& ctx) {
        if (!v.is_string())
            return ctx.Error(std::string("expected an enumerator name, found ") + JsonKindName(v));
        const auto& name = v.get_ref<const std::string&>();
        for (const auto& [n, value] : EnumTraits<E>::entries) {
            if (n == name) {
                out = value;
                return;
            }
        }
        std::string known;
        for (const auto& [n, value] : EnumTraits<E>::entries)
            known += (known.empty() ? "" : ", ") + std::string(n);
        ctx.Error("unknown enumerator \"" + name + "\" (expected one of " + known + ")");
    }
};

// Fixed-size float arrays: [x,y], [x,y,z], [r,g,b,a] (alpha optional).
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount,
                LoadContext& ctx, const char* what);

template <>
struct FieldCodec<Vector2> : NoRemap<Vector2> {
    static void Read(const nlohmann::json& v, Vector2& out, LoadContext& ctx) {
        float f[2];
        if (ReadFloats(v, f, 2, 2, ctx, "[x,y]")) out = {f[0], f[1]};
    }
};

template <>
struct FieldCodec<Vector3> : NoRemap<Vector3> {
    static void Read(const nlohmann::json& v, Vector3& out, LoadContext& ctx) {
        float f[3];
        if (ReadFloats(v, f, 3, 3, ctx, "[x,y,z]")) out = {f[0], f[1], f[2]};
    }
};

template <>
struct FieldCodec<Color> : NoRemap<Color> {
    static void Read(const nlohmann::json& v, Color& out, LoadContext& ctx) {
        float f[4] = {1, 1, 1, 1};
        if (ReadFloats(v, f, 3, 4, ctx, "[r,g,b,a]")) out = {f[0], f[1], f[2], f[3]};
    }
};

// Rotations are written as Euler degrees [x,y,z].
template <>
struct FieldCodec<Quaternion> : NoRemap<Quaternion> {
    static void Read(const nlohmann::json& v, Quaternion& out, LoadContext& ctx) {
        float f[3];
        if (ReadFloats(v, f, 3, 3, ctx, "Euler degrees [x,y,z]")) out = Quaternion::Euler(f[0], f[1], f[2]);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) return ctx.Error(std::string("expected an array, found ") + JsonKindName(v));
        std::vector<T> items(v.size());
        const std::string field = ctx.field();
        for (std::size_t i = 0; i < v.size(); ++i) {
            ctx.SetField(field + "[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(v[i], items[i], ctx);
        }
        ctx.SetField(field);
        out = std::move(items);
    }
    static void Remap(std::vector<T>& items, const CloneMap& map) {
        for (auto& item : items) FieldCodec<T>::Remap(item, map);
    }
};

// Reports each key the parser found repeated in `object` (see ContentLoader::ParseFile), at the
// context's field joined with the key.
void ReportDuplicateKeys(const nlohmann::json& object, LoadContext& ctx);
// Reports each key of `object` outside `known` (the duplicate-key marker aside), naming `what` it is.
void ReportUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       std::string_view what, LoadContext& ctx);
// A C++ type as a level designer knows it: its registered name, else its plain C++ name.
std::string TypeDisplayName(const LoadContext& ctx, std::type_index type);
// The plain C++ name of a type (without the engine namespace), for messages.
std::string CppTypeName(std::type_index type);
// "Type.field" style path of a field below the context's current one.
std::string SubField(const std::string& field, std::string_view name);

namespace detail {

struct Reference {
    std::string path;
    std::string component;  // a registered component type, or empty
};
// Reads {"ref": PATH} (and "component": TYPE when allowed); false, with an error, when malformed.
bool ReadReference(const nlohmann::json& v, Reference& reference, bool allowComponent, LoadContext& ctx);
// The object at `path` in the file being loaded, or nullptr with an error.
GameObject* ResolveRefObject(const std::string& path, LoadContext& ctx);
// The first live component on `object` of the registered component type `info`, or nullptr.
Component* FindComponentOfType(const GameObject& object, const TypeInfo& info);
// The registered component type named `name`, or nullptr with an error.
const TypeInfo* FindComponentType(const std::string& name, LoadContext& ctx);
const std::string& TypeName(const TypeInfo& info);
// Reads {key: PATH}; false, with an error naming the expected shape, when it is anything else.
bool ReadPathRef(const nlohmann::json& v, const char* key, std::string& path, LoadContext& ctx);
// The registered name of a loaded asset's type, for messages.
std::string AssetTypeName(const LoadContext& ctx, const Asset& asset);
// "unknown field "KEY" of TYPE (expected a, b, c)", listing the fields `info` has.
std::string UnknownFieldMessage(const std::string& key, const TypeInfo& info, const std::string& typeName);
void ReadRecord(const nlohmann::json& v, void* record, const TypeInfo& info, std::type_index type,
                LoadContext& ctx);
void RemapRecord(void* record, const TypeInfo& info, const CloneMap& map);

}  // namespace detail

// Object references: {"ref": PATH} for a GameObject; {"ref": PATH, "component": "Type"} or {"ref": PATH}
// alone (the first component of the field's type) for a component; null leaves the field empty.
template <class T>
struct FieldCodec<Ref<T>,
                  std::enable_if_t<std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.Reset();
            return;
        }
        constexpr bool isObject = std::is_same_v<T, GameObject>;
        detail::Reference reference;
        if (!detail::ReadReference(v, reference, !isObject, ctx)) return;
        const TypeInfo* named = nullptr;
        if (!reference.component.empty() && !(named = detail::FindComponentType(reference.component, ctx))) return;
        // The field lives in a component or record the loader keeps in place until references resolve.
        ctx.Defer([&out, reference, named](LoadContext& c) {
            GameObject* object = detail::ResolveRefObject(reference.path, c);
            if (!object) return;
            if constexpr (isObject) {
                out = object;
            } else if (!named) {
                T* found = object->GetComponent<T>();
                if (!found) {
                    return c.Error("object \"" + reference.path + "\" has no " + TypeDisplayName(c, typeid(T)) +
                                   " component");
                }
                out = found;
            } else {
                Component* found = detail::FindComponentOfType(*object, *named);
                if (!found) {
                    return c.Error("object \"" + reference.path + "\" has no " + detail::TypeName(*named) +
                                   " component");
                }
                T* typed = dynamic_cast<T*>(found);
                if (!typed) {
                    return c.Error("expected a " + TypeDisplayName(c, typeid(T)) + " component, found " +
                                   detail::TypeName(*named) + " on \"" + reference.path + "\"");
                }
                out = typed;
            }
        });
    }
    static void Remap(Ref<T>& ref, const CloneMap& map) {
        if (T* target = ref.Get()) ref = map.Map(target);
    }
};

// Prefabs: {"prefab": P}, loaded at once (once per path); null leaves the field empty.
template <>
struct FieldCodec<PrefabRef> : NoRemap<PrefabRef> {
    static void Read(const nlohmann::json& v, PrefabRef& out, LoadContext& ctx);
};

// Assets: {"asset": P} of the field's asset type (or a type derived from it); null leaves it empty.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, std::remove_const_t<T>>>>
    : NoRemap<std::shared_ptr<T>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        std::string path;
        if (!detail::ReadPathRef(v, "asset", path, ctx)) return;
        std::shared_ptr<Asset> asset = ctx.content().LoadAssetAny(path, ctx);
        if (!asset) return;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) {
            return ctx.Error("expected a " + TypeDisplayName(ctx, typeid(std::remove_const_t<T>)) +
                             " asset, found " + detail::AssetTypeName(ctx, *asset) + " \"" + path + "\"");
        }
        out = std::move(typed);
    }
};

// Plain record structs (Reflectable, neither component nor asset): a JSON object of their fields.
// clang-format off
template <class T>
concept RecordType = std::is_class_v<T> && !std::is_base_of_v<Component, T> && !std::is_base_of_v<Asset, T> &&
                     requires(TypeBuilder<T>& b) { T::Reflect(b); };
// clang-format on

template <class T>
struct FieldCodec<T, std::enable_if_t<RecordType<T>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        detail::ReadRecord(v, &out, RecordInfo<T>(), typeid(T), ctx);
    }
    static void Remap(T& value, const CloneMap& map) { detail::RemapRecord(&value, RecordInfo<T>(), map); }
};

// Curves ({"keys": [[t,v,in,out], ...]}) and UI event bindings; defined next to those types.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& v, AnimationCurve& out, LoadContext& ctx);
    static void Remap(AnimationCurve&, const CloneMap&) {}
};

template <>
struct FieldCodec<EventBindings> {
    static void Read(const nlohmann::json& v, EventBindings& out, LoadContext& ctx);
    static void Remap(EventBindings& bindings, const CloneMap& map);
};

}  // namespace engine
