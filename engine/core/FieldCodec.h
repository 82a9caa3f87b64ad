#pragma once
// Reading scene-file values into C++ fields, and remapping references when an object is cloned.
// FieldCodec<T> has `static void Read(const nlohmann::json&, T&, LoadContext&)` (reporting any problem
// through the context and leaving the field unchanged) and `static void Remap(T&, const CloneMap&)`.
// Other libraries add codecs for their own value types next to those types. The JSON library is only
// declared here: codec bodies reach values through the helpers below, so headers that reflect stay light.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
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
#include "engine/core/Reflect.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"

namespace engine {

template <class T, class Enable = void>
struct FieldCodec;

class AnimationCurve;
class EventBindings;
template <class T>
const TypeInfo& RecordInfo();

// Short name of a JSON value's kind, for "expected X, found Y" messages.
const char* JsonKindName(const nlohmann::json& value);

namespace detail {

bool IsNull(const nlohmann::json& v);
// Each reads `v` as its kind, or reports what was expected and returns nothing.
std::optional<bool> ReadBool(const nlohmann::json& v, LoadContext& ctx);
// An integer within [min, max]; out of range is reported too.
std::optional<std::int64_t> ReadInteger(const nlohmann::json& v, std::int64_t min, std::uint64_t max,
                                        LoadContext& ctx);
std::optional<double> ReadNumber(const nlohmann::json& v, LoadContext& ctx);
std::optional<std::string> ReadString(const nlohmann::json& v, LoadContext& ctx);
// The index of `v`'s name in `names`, or nothing with an error listing them.
std::optional<std::size_t> ReadEnumerator(const nlohmann::json& v, std::span<const std::string_view> names,
                                          LoadContext& ctx);
// The element count of the array `v`, or nothing with an error.
std::optional<std::size_t> ArraySize(const nlohmann::json& v, LoadContext& ctx);
const nlohmann::json& Element(const nlohmann::json& array, std::size_t index);

}  // namespace detail

template <class T>
struct NoRemap {
    static void Remap(T&, const CloneMap&) {}
};

template <>
struct FieldCodec<bool> : NoRemap<bool> {
    static void Read(const nlohmann::json& v, bool& out, LoadContext& ctx) {
        if (auto value = detail::ReadBool(v, ctx)) out = *value;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : NoRemap<T> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        static_assert(sizeof(T) <= sizeof(std::int64_t) && !std::is_same_v<T, std::uint64_t>,
                      "integer fields are read through a signed 64-bit value");
        if (auto value = detail::ReadInteger(v, std::numeric_limits<T>::min(),
                                             static_cast<std::uint64_t>(std::numeric_limits<T>::max()), ctx))
            out = static_cast<T>(*value);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : NoRemap<T> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        if (auto value = detail::ReadNumber(v, ctx)) out = static_cast<T>(*value);
    }
};

template <>
struct FieldCodec<std::string> : NoRemap<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext& ctx) {
        if (auto value = detail::ReadString(v, ctx)) out = std::move(*value);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : NoRemap<E> {
    static void Read(const nlohmann::json& v, E& out, LoadContext& ctx) {
        static constexpr auto names = [] {
            std::array<std::string_view, EnumTraits<E>::entries.size()> n{};
            for (std::size_t i = 0; i < n.size(); ++i) n[i] = EnumTraits<E>::entries[i].first;
            return n;
        }();
        if (auto index = detail::ReadEnumerator(v, names, ctx)) out = EnumTraits<E>::entries[*index].second;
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
        const std::optional<std::size_t> size = detail::ArraySize(v, ctx);
        if (!size) return;
        std::vector<T> items(*size);
        const LoadContext::Location outer = ctx.location();
        for (std::size_t i = 0; i < *size; ++i) {
            const nlohmann::json& element = detail::Element(v, i);
            ctx.SetField(outer.field + "[" + std::to_string(i) + "]", &element);
            FieldCodec<T>::Read(element, items[i], ctx);
        }
        ctx.Restore(outer);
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
        if (detail::IsNull(v)) {
            out.Reset();
            return;
        }
        constexpr bool isObject = std::is_same_v<T, GameObject>;
        detail::Reference reference;
        if (!detail::ReadReference(v, reference, !isObject, ctx)) return;
        const TypeInfo* named = nullptr;
        if (!reference.component.empty() && !(named = detail::FindComponentType(reference.component, ctx)))
            return;
        // The field lives in a component or record the loader keeps in place until references resolve.
        ctx.Defer([&out, reference, named](LoadContext& c) {
            GameObject* object = detail::ResolveRefObject(reference.path, c);
            if (!object) return;
            if constexpr (isObject) {
                static_cast<void>(named);  // an object reference names no component
                out = object;
            } else if (!named) {
                T* found = object->GetComponent<T>();
                if (!found) {
                    return c.Error("object \"" + reference.path + "\" has no " +
                                   TypeDisplayName(c, typeid(T)) + " component");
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
        if (detail::IsNull(v)) {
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
