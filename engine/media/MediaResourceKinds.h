#pragma once
// How scene files name the media resources in references: {"texture": P}, {"sprite": P}, {"clip": P}
// with P a path under content/. The content loader reads std::shared_ptr<R> fields through these.
#include "engine/core/ResourceRef.h"

namespace engine {

class Texture;
class Sprite;
class AudioClip;

template <>
struct ResourceKind<Texture> {
    static constexpr const char* key = "texture";
};
template <>
struct ResourceKind<Sprite> {
    static constexpr const char* key = "sprite";
};
template <>
struct ResourceKind<AudioClip> {
    static constexpr const char* key = "clip";
};

}  // namespace engine
