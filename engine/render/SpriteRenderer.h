#pragma once
// What an object of the level looks like seen from above: a sprite (or a few animation frames) of a
// size in metres, on a draw layer, tinted, turned with the object's facing. Named looks let the game
// switch a door to "open" or a guard to "dead" without knowing which pictures those are.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"
#include "engine/media/Sprite.h"

namespace engine {

// Draw layers, back to front; the draw list keeps scene order within a layer.
enum class DrawLayer { Floor, Decal, Item, Furniture, Wall, Door, Cone, Actor, Effect };
inline constexpr int kDrawLayerCount = 9;

template <>
struct EnumTraits<DrawLayer> {
    static constexpr std::array<std::pair<std::string_view, DrawLayer>, kDrawLayerCount> entries{{
        {"Floor", DrawLayer::Floor},
        {"Decal", DrawLayer::Decal},
        {"Item", DrawLayer::Item},
        {"Furniture", DrawLayer::Furniture},
        {"Wall", DrawLayer::Wall},
        {"Door", DrawLayer::Door},
        {"Cone", DrawLayer::Cone},
        {"Actor", DrawLayer::Actor},
        {"Effect", DrawLayer::Effect},
    }};
};

// The scene-file name of a layer.
std::string_view DrawLayerName(DrawLayer layer);

// One named look: its frames, the first of which is shown while the look is not animated.
struct SpriteLook {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;

    static void Reflect(TypeBuilder<SpriteLook>& t);
};

class SpriteRenderer : public Component {
  public:
    // The look shown when `look` is empty or names no entry of `looks`.
    std::shared_ptr<Sprite> sprite;
    std::vector<SpriteLook> looks;
    // The look shown now; scene files may choose the starting one.
    std::string look;
    // Metres on the ground plane (x across, z along the facing), times the object's scale.
    Vector2 size{1, 1};
    // The point of the sprite on the object's position (0,0 lower left, 1,1 upper right).
    Vector2 pivot{0.5f, 0.5f};
    DrawLayer layer = DrawLayer::Item;
    Color tint = Color::White();
    bool visible = true;
    // Metres one copy of the picture covers when it repeats across the size (floors, walls); 0 stretches it.
    float tile = 0;
    // Frames per second while animating; 0 holds the first frame.
    float framesPerSecond = 0;
    bool animating = false;
    // A soft dark copy under the sprite, offset to the lower right, so solids read as standing up.
    bool shadow = false;

    // Switches to the look named `name` ("" for the default sprite); false, changing nothing, when no
    // look has that name.
    bool SetLook(std::string_view name);
    // Shows the sprite white-hot for `seconds` of game time from now (a hit).
    void Flash(double seconds);
    // Whether a flash started by Flash is still showing at game time `now`.
    bool Flashing(double now) const { return now < flashUntil_; }

    // The picture to draw at game time `now`: the current look's frame, or the default sprite.
    const Sprite* FrameAt(double now) const;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

  private:
    double flashUntil_ = -1;
};

}  // namespace engine
