#pragma once
// Resource references in content files: a field `std::shared_ptr<R>` reads {KEY: P}, with KEY the name
// ResourceKind<R> gives the kind and P a path under the content folder, through the loader registered
// for R (ContentLoader::RegisterResourceLoader). Libraries name their kinds next to the types:
//   template <> struct engine::ResourceKind<Texture> { static constexpr const char* key = "texture"; };
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/ContentLoader.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldSchema.h"

namespace engine {

// How scene files name a resource kind; empty for types that are not resources.
template <class R>
struct ResourceKind {};

// clang-format off
template <class R>
concept ContentResource = requires {
    { ResourceKind<std::remove_const_t<R>>::key } -> std::convertible_to<const char*>;
};
// clang-format on

// {KEY: P}, loaded once per path; null leaves the field empty.
template <class R>
struct FieldCodec<std::shared_ptr<R>,
                  std::enable_if_t<ContentResource<R> && !std::is_base_of_v<Asset, std::remove_const_t<R>>>>
    : NoRemap<std::shared_ptr<R>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<R>& out, LoadContext& ctx) {
        using Kind = ResourceKind<std::remove_const_t<R>>;
        if (detail::IsNull(v)) {
            out.reset();
            return;
        }
        std::string path;
        if (!detail::ReadPathRef(v, Kind::key, path, ctx)) return;
        if (auto resource = ctx.content().LoadResource<std::remove_const_t<R>>(path, ctx)) {
            out = std::move(resource);
        }
    }
};

template <class R>
struct FieldSchema<std::shared_ptr<R>, std::enable_if_t<ContentResource<R> &&
                                                        !std::is_base_of_v<Asset, std::remove_const_t<R>>>> {
    static void Describe(const std::shared_ptr<R>*, nlohmann::json& s) {
        using Kind = ResourceKind<std::remove_const_t<R>>;
        schema::PathReference(s, Kind::key, std::string("a ") + Kind::key + " file");
    }
};

}  // namespace engine
