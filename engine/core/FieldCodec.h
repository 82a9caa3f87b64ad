#pragma once
// Reading scene-file values into C++ fields, and remapping references when an object is cloned.
// FieldCodec<T> has `static void Read(const nlohmann::json&, T&, LoadContext&)` (reporting any problem
// through the context and leaving the field unchanged) and `static void Remap(T&, const CloneMap&)`.
// Other libraries add codecs for their own value types next to those types.
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector.h"

namespace engine {

template <class T, class Enable = void>
struct FieldCodec;

// Short name of a JSON value's kind, for "expected X, found Y" messages.
const char* JsonKindName(const nlohmann::json& value);

// Enumerations are written by name. Specialise next to the enum:
//   template <> struct engine::EnumTraits<Kind> {
//       static constexpr std::array<std::pair<std::string_view, Kind>, 2> entries{{{"A", Kind::A}, {"B", Kind::B}}};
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
        if (!v.is_number_integer()) return ctx.Error(std::string("expected an integer, found ") + JsonKindName(v));
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return ctx.Error("integer out of range");
            out = static_cast<T>(u);
            return;
        }
        auto i = v.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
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
        if (!v.is_string()) return ctx.Error(std::string("expected an enumerator name, found ") + JsonKindName(v));
        const auto& name = v.get_ref<const std::string&>();
        for (const auto& [n, value] : EnumTraits<E>::entries) {
            if (n == name) {
                out = value;
                return;
            }
        }
        std::string known;
        for (const auto& [n, value] : EnumTraits<E>::entries) known += (known.empty() ? "" : ", ") + std::string(n);
        ctx.Error("unknown enumerator \"" + name + "\" (expected one of " + known + ")");
    }
};

// Fixed-size float arrays: [x,y], [x,y,z], [r,g,b,a] (alpha optional).
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount, LoadContext& ctx,
                const char* what);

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

}  // namespace engine
