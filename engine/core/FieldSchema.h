#pragma once
// What a scene-file field may hold, as JSON Schema (draft 2020-12) for level designers' editors.
// FieldSchema<T>::Describe(const T* defaults, nlohmann::json& schema) writes the schema of T's values,
// with a "default" from *defaults when it is given and can be written (references have none). There is
// one for each FieldCodec; a library that adds a codec adds its schema beside it. The bodies only call
// the helpers below, so that reflecting headers need not include the JSON library. ContentSchema puts
// the fields of every registered type together.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

template <class T, class Enable = void>
struct FieldSchema;

namespace schema {

// The shared definitions the field schemas point at (see ValueDefinitions).
inline constexpr const char* kObjectRef = "#/$defs/objectRef";
inline constexpr const char* kComponentRef = "#/$defs/componentRef";
inline constexpr const char* kPrefabRef = "#/$defs/prefabRef";
inline constexpr const char* kAssetRef = "#/$defs/assetRef";
inline constexpr const char* kCurve = "#/$defs/curve";
inline constexpr const char* kBindings = "#/$defs/bindings";
inline constexpr const char* kComponentTypeName = "#/$defs/componentTypeName";

// Writes the definitions above into `defs`; `componentTypes` are the names a component reference or
// a binding may give.
void ValueDefinitions(nlohmann::json& defs, const std::vector<std::string>& componentTypes);

void Boolean(nlohmann::json& schema, const bool* defaults);
void Integer(nlohmann::json& schema, std::int64_t minimum, std::uint64_t maximum);
// A float's default is written as its shortest text (0.1f as 0.1, not 0.10000000149).
void Number(nlohmann::json& schema, const float* defaults);
void Number(nlohmann::json& schema, const double* defaults);
void String(nlohmann::json& schema, const std::string* defaults);
void Enumerators(nlohmann::json& schema, const std::vector<std::string_view>& names,
                 std::string_view defaults);
// A list of `min` to `max` numbers, described as `shape` ("[x,y]"); `defaults` holds `count` of them.
void Floats(nlohmann::json& schema, std::size_t min, std::size_t max, std::string_view shape,
            const float* defaults, std::size_t count);
// An array whose items `item` describes; the default is the items' defaults when each has one.
void Array(nlohmann::json& schema, std::size_t defaultCount,
           const std::function<void(const std::size_t* index, nlohmann::json& item)>& item);
// A reference to one of the shared definitions, saying what it refers to.
void Reference(nlohmann::json& schema, const char* definition, std::string_view description);
// {key: PATH}, or null.
void PathReference(nlohmann::json& schema, std::string_view key, std::string_view description);
// An object of the record's fields, with their defaults from `defaults` when given.
void Record(nlohmann::json& schema, const TypeInfo& info, const void* defaults);
void DefaultInteger(nlohmann::json& schema, std::int64_t value);
void DefaultUnsigned(nlohmann::json& schema, std::uint64_t value);

}  // namespace schema

template <>
struct FieldSchema<bool> {
    static void Describe(const bool* defaults, nlohmann::json& s) { schema::Boolean(s, defaults); }
};

template <class T>
struct FieldSchema<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Describe(const T* defaults, nlohmann::json& s) {
        schema::Integer(s, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                        static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
        if (!defaults) return;
        if constexpr (std::is_signed_v<T>) {
            schema::DefaultInteger(s, *defaults);
        } else {
            schema::DefaultUnsigned(s, *defaults);
        }
    }
};

template <class T>
struct FieldSchema<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Describe(const T* defaults, nlohmann::json& s) { schema::Number(s, defaults); }
};

template <>
struct FieldSchema<std::string> {
    static void Describe(const std::string* defaults, nlohmann::json& s) { schema::String(s, defaults); }
};

template <class E>
struct FieldSchema<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Describe(const E* defaults, nlohmann::json& s) {
        std::vector<std::string_view> names;
        for (const auto& entry : EnumTraits<E>::entries) names.push_back(entry.first);
        schema::Enumerators(s, names, defaults ? EnumName(*defaults) : std::string_view());
    }
};

template <>
struct FieldSchema<Vector2> {
    static void Describe(const Vector2* d, nlohmann::json& s) {
        const float f[2] = {d ? d->x : 0, d ? d->y : 0};
        schema::Floats(s, 2, 2, "[x,y]", d ? f : nullptr, 2);
    }
};

template <>
struct FieldSchema<Vector3> {
    static void Describe(const Vector3* d, nlohmann::json& s) {
        const float f[3] = {d ? d->x : 0, d ? d->y : 0, d ? d->z : 0};
        schema::Floats(s, 3, 3, "[x,y,z]", d ? f : nullptr, 3);
    }
};

template <>
struct FieldSchema<Color> {
    static void Describe(const Color* d, nlohmann::json& s) {
        const float f[4] = {d ? d->r : 0, d ? d->g : 0, d ? d->b : 0, d ? d->a : 0};
        schema::Floats(s, 3, 4, "[r,g,b,a] (alpha optional)", d ? f : nullptr, 4);
    }
};

template <>
struct FieldSchema<Quaternion> {
    static void Describe(const Quaternion* d, nlohmann::json& s) {
        // Rounded: a rotation read from degrees gives back 89.99999 for 90.
        const Vector3 euler = d ? d->EulerAngles() : Vector3{};
        const float f[3] = {Round(euler.x), Round(euler.y), Round(euler.z)};
        schema::Floats(s, 3, 3, "Euler degrees [x,y,z]", d ? f : nullptr, 3);
    }
    static float Round(float degrees) {
        const float r = std::round(degrees * 1000) / 1000;
        return r >= 360 ? r - 360 : r;
    }
};

template <class T>
struct FieldSchema<std::vector<T>> {
    static void Describe(const std::vector<T>* d, nlohmann::json& s) {
        // A new item starts as a default-constructed T, whose fields the file then sets.
        static const T blank{};
        schema::Array(s, d ? d->size() : 0, [d](const std::size_t* index, nlohmann::json& item) {
            FieldSchema<T>::Describe(index ? &(*d)[*index] : &blank, item);
        });
    }
};

template <class T>
struct FieldSchema<Ref<T>,
                   std::enable_if_t<std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>>> {
    static void Describe(const Ref<T>*, nlohmann::json& s) {
        if constexpr (std::is_same_v<T, GameObject>) {
            schema::Reference(s, schema::kObjectRef, "an object of this file, by path");
        } else {
            schema::Reference(s, schema::kComponentRef,
                              "a " + CppTypeName(typeid(T)) + " component, by path");
        }
    }
};

template <>
struct FieldSchema<PrefabRef> {
    static void Describe(const PrefabRef*, nlohmann::json& s) {
        schema::Reference(s, schema::kPrefabRef, "a prefab file");
    }
};

template <class T>
struct FieldSchema<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, std::remove_const_t<T>>>> {
    static void Describe(const std::shared_ptr<T>*, nlohmann::json& s) {
        schema::Reference(s, schema::kAssetRef,
                          "a " + CppTypeName(typeid(std::remove_const_t<T>)) + " asset file");
    }
};

template <class T>
struct FieldSchema<T, std::enable_if_t<RecordType<T>>> {
    static void Describe(const T* defaults, nlohmann::json& s) {
        schema::Record(s, RecordInfo<T>(), defaults);
    }
};

template <>
struct FieldSchema<AnimationCurve> {
    static void Describe(const AnimationCurve*, nlohmann::json& s) {
        schema::Reference(s, schema::kCurve, "a curve of keys [time, value, inTangent, outTangent]");
    }
};

template <>
struct FieldSchema<EventBindings> {
    static void Describe(const EventBindings*, nlohmann::json& s) {
        schema::Reference(s, schema::kBindings, "the methods called when the event fires");
    }
};

}  // namespace engine
