#pragma once
// What a host draws of the loaded scenes' world, one frame at a time: every visible sprite, view
// cone and shot, back to front by layer (scene order within a layer), on the ground plane in metres,
// with the camera that frames them. Hosts read it and name no game type; the buffers keep their
// capacity, so a steady frame allocates nothing.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class GameObject;
class Scene;
class SceneManager;
class Sprite;
class Tracer;
class ViewCone;

struct DrawItem {
    enum class Kind : std::uint8_t { Sprite, Polygon };
    Kind kind = Kind::Sprite;
    DrawLayer layer = DrawLayer::Floor;
    std::uint32_t order = 0;  // position in the walk, which keeps scene order within a layer
    const GameObject* object = nullptr;
    Color tint = Color::White();

    // A sprite, or a plain quad of the tint when there is none (a tracer line).
    const Sprite* sprite = nullptr;
    Vector2 centre;  // the pivot's place on the ground
    Vector2 size;    // metres
    Vector2 pivot{0.5f, 0.5f};
    Vector2 right{1, 0}, forward{0, 1};  // the sprite's x and y axes on the ground (unit length)
    float tile = 0;                      // metres per repeat; 0 stretches
    bool additive = false;               // adds its light (a hit flash)

    // A polygon fanned from `centre` through points [firstPoint, firstPoint + pointCount).
    std::uint32_t firstPoint = 0, pointCount = 0;
    bool closed = false;   // the outline goes all round
    bool reveals = false;  // the player's sight: the world outside it is drawn darker
    bool alerted = false;  // a cone whose owner has seen the player: drawn over calm ones
};

class DrawList {
  public:
    // Rebuilds the list for game time `now` and a viewport of `viewport` pixels.
    void Build(const SceneManager& scenes, double now, Vector2 viewport);

    std::span<const DrawItem> items() const { return items_; }
    std::span<const Vector2> Points(const DrawItem& item) const {
        return std::span<const Vector2>(points_).subspan(item.firstPoint, item.pointCount);
    }
    // The camera of the first active Camera found; none while no scene has one (the menus).
    bool hasCamera() const { return hasCamera_; }
    const CameraView& camera() const { return camera_; }

  private:
    void Visit(const GameObject& object);
    void AddSprite(const GameObject& object, const SpriteRenderer& renderer);
    void AddCone(const GameObject& object, const ViewCone& cone);
    // How far a ray from `origin` runs along `direction` before one of the nearby blockers, at most `range`.
    float FreeDistance(Vector2 origin, Vector2 direction, float range) const;
    void AddTracer(const GameObject& object, const Tracer& tracer);

    std::vector<DrawItem> items_;
    std::vector<Vector2> points_;
    std::vector<Vector2> polygon_;
    std::vector<Scene*> scenes_;
    // What stops sight this frame: the ground boxes (x, z) and height span of solid, unmoving colliders,
    // and the cones waiting for them (cast once the walk has found every wall).
    struct Blocker {
        Vector2 min, max;
        float bottom, top;
    };
    std::vector<Blocker> blockers_;
    std::vector<const Blocker*> nearby_;
    std::vector<std::pair<const GameObject*, const ViewCone*>> cones_;
    CameraView camera_;
    bool hasCamera_ = false;
    double now_ = 0;
    std::uint32_t order_ = 0;
};

}  // namespace engine
