/*
 * Chooses which picture an object shows. SetLook stores a look's name, not an index, and FrameAt
 * searches `looks` for that name on each call, so a change to either field shows at the next call.
 * Flash stores only an end time, which Flashing compares with the caller's `now`.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::string_view DrawLayerName(DrawLayer layer) {
    for (const auto& [name, value] : EnumTraits<DrawLayer>::entries)
        if (value == layer) return name;
    return "?";
}

void SpriteLook::Reflect(TypeBuilder<SpriteLook>& t) {
    t.Field("name", &SpriteLook::name).Field("frames", &SpriteLook::frames);
}

bool SpriteRenderer::SetLook(std::string_view name) {
    if (name.empty()) {
        look.clear();
        return true;
    }
    for (const SpriteLook& entry : looks) {
        if (entry.name == name) {
            look = entry.name;
            return true;
        }
    }
    return false;
}

// A later call replaces the end time, so a short flash can cut a longer one short.
void SpriteRenderer::Flash(double seconds) {
    flashUntil_ = Time().time + seconds;
}

const Sprite* SpriteRenderer::FrameAt(double now) const {
    if (!look.empty()) {
        for (const SpriteLook& entry : looks) {
            // A look without frames is passed over like an unknown name, which leads to the
            // default sprite.
            if (entry.name != look || entry.frames.empty()) continue;
            std::size_t frame = 0;
            // The frame follows from `now` alone, with no stored start: at 8 frames per second and
            // 3 frames, 1.25 s gives 10, and 10 mod 3 is frame 1.
            if (animating && framesPerSecond > 0 && std::isfinite(now))
                frame = static_cast<std::size_t>(std::fmod(std::max(now, 0.0) * framesPerSecond,
                                                           static_cast<double>(entry.frames.size())));
            return entry.frames[std::min(frame, entry.frames.size() - 1)].get();
        }
    }
    return sprite.get();
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("looks", &SpriteRenderer::looks)
        .Field("look", &SpriteRenderer::look)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("layer", &SpriteRenderer::layer)
        .Field("tint", &SpriteRenderer::tint)
        .Field("visible", &SpriteRenderer::visible)
        .Field("tile", &SpriteRenderer::tile)
        .Field("framesPerSecond", &SpriteRenderer::framesPerSecond)
        .Field("animating", &SpriteRenderer::animating)
        .Field("shadow", &SpriteRenderer::shadow);
}

}  // namespace engine
