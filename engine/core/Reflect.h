#pragma once
// What a type's header needs to declare its reflection (`static void Reflect(engine::TypeBuilder<T>&)`)
// and name its enumerators, without the type registry, the field codecs or the JSON library: those
// belong to the source files that define Reflect and that load content (TypeRegistry.h).
#include <array>
#include <string_view>
#include <utility>

namespace engine {

template <class T>
class TypeBuilder;
class TypeRegistry;
struct TypeInfo;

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

}  // namespace engine
