/*
 * Turns a frame's draw list into JSON records, one to a line. WriteDrawList writes the camera,
 * then walks the items in the list's own order, filling the fields both kinds share before the
 * polygon or sprite ones. Flags such as sight or flash are written only when set, so a missing key
 * means false.
 */
#include "app/DrawListText.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/media/Sprite.h"

namespace app {

namespace {

nlohmann::json Colour(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

void WriteDrawList(const engine::DrawList& world, std::ostream& out) {
    // Stays null when the world has no camera, so the first line is written either way and items
    // start on the second.
    nlohmann::json camera = nullptr;
    if (world.hasCamera()) {
        const engine::CameraView& view = world.camera();
        camera = {{"x", view.centre.x}, {"z", view.centre.y}, {"pixelsPerMetre", view.pixelsPerMetre}};
    }
    out << nlohmann::json{{"camera", camera}}.dump() << '\n';
    for (const engine::DrawItem& item : world.items()) {
        nlohmann::json line{{"layer", engine::DrawLayerName(item.layer)},
                            {"object", item.object ? item.object->Path() : std::string()},
                            {"x", item.centre.x},
                            {"z", item.centre.y},
                            {"tint", Colour(item.tint)}};
        if (item.kind == engine::DrawItem::Kind::Polygon) {
            line["polygon"] = item.pointCount;
            if (item.reveals) line["sight"] = true;
            if (item.alerted) line["alerted"] = true;
            nlohmann::json points = nlohmann::json::array();
            for (const engine::Vector2& p : world.Points(item)) points.push_back({p.x, p.y});
            line["points"] = std::move(points);
        } else {
            // The item may lack a sprite, or the sprite a texture; both give an empty name and the
            // line is still written.
            const engine::Texture* texture = item.sprite ? item.sprite->texture().get() : nullptr;
            line["sprite"] = texture ? texture->name : std::string();
            line["w"] = item.size.x;
            line["h"] = item.size.y;
            line["facing"] = {item.forward.x, item.forward.y};
            if (item.additive) line["flash"] = true;
        }
        out << line.dump() << '\n';
    }
}

}  // namespace app
