// One walk over the loaded scenes' active objects collects sprites and shots in scene order, and
// the solid box colliders that stop sight (walls, closed doors; not actors, whose bodies move, nor
// furniture below eye height). Cones are cast after the walk against those boxes as they stand this
// frame, each ray a slab test against the boxes within the cone's reach, so what is drawn matches
// where the walls are drawn. A sort by (layer, walk order) then puts items back to front, and items
// the camera cannot show are dropped once the camera is known.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Tracer.h"
#include "engine/render/ViewCone.h"
#include "engine/render/VisibilityPolygon.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// Sprites and cones longer than a level are cut here, so a stray size cannot reach infinity.
constexpr float kMaxMetres = 1000;
constexpr float kConeStep = 0.06f;        // radians between a cone's rays
constexpr float kSightStep = 0.05f;       // the player's all-round sight
constexpr float kSightIntoWalls = 0.45f;  // a wall's thickness, and a door's
const Color kShadow{0, 0, 0, 0.35f};
const Vector2 kShadowOffset{0.14f, -0.14f};

Vector2 Ground(Vector3 v) {
    return {v.x, v.z};
}

// The object's facing on the ground, +z when it looks straight up or down.
Vector2 FacingOf(const GameObject& object) {
    const Vector3 f = object.transform().forward();
    const float length = std::sqrt(f.x * f.x + f.z * f.z);
    if (!(length > 1e-6f)) return {0, 1};
    return {f.x / length, f.z / length};
}

float Finite(float v, float fallback) {
    return std::isfinite(v) ? std::clamp(v, -kMaxMetres, kMaxMetres) : fallback;
}

}  // namespace

void DrawList::Build(const SceneManager& scenes, double now, Vector2 viewport) {
    items_.clear();
    points_.clear();
    blockers_.clear();
    cones_.clear();
    hasCamera_ = false;
    now_ = now;
    order_ = 0;
    camera_ = CameraView{};
    camera_.viewport = viewport;

    scenes.LoadedScenes(scenes_);
    for (const Scene* scene : scenes_)
        for (const auto& root : scene->rootObjects()) Visit(*root);
    for (const auto& [object, cone] : cones_) AddCone(*object, *cone);

    if (hasCamera_) {
        const Vector2 lo = camera_.min(), hi = camera_.max();
        std::erase_if(items_, [&](const DrawItem& item) {
            if (item.kind != DrawItem::Kind::Sprite) return false;
            const float r = std::abs(item.size.x) + std::abs(item.size.y);
            return item.centre.x + r < lo.x || item.centre.x - r > hi.x || item.centre.y + r < lo.y ||
                   item.centre.y - r > hi.y;
        });
    }
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
}

void DrawList::Visit(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* renderer = dynamic_cast<const SpriteRenderer*>(c)) {
            AddSprite(object, *renderer);
        } else if (auto* cone = dynamic_cast<const ViewCone*>(c)) {
            cones_.emplace_back(&object, cone);
        } else if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
            const Rigidbody* body = box->attachedRigidbody();
            if (!box->isTrigger && !(body && !body->isKinematic)) {
                const Bounds b = box->bounds();
                blockers_.push_back({{b.min().x, b.min().z}, {b.max().x, b.max().z}, b.min().y, b.max().y});
            }
        } else if (auto* tracer = dynamic_cast<const Tracer*>(c)) {
            AddTracer(object, *tracer);
        } else if (auto* camera = dynamic_cast<const Camera*>(c); camera && !hasCamera_) {
            camera_ = camera->View(camera_.viewport);
            hasCamera_ = true;
        }
    }
    for (const auto& child : object.children()) Visit(*child);
}

void DrawList::AddSprite(const GameObject& object, const SpriteRenderer& renderer) {
    if (!renderer.visible || renderer.tint.a <= 0) return;
    const Transform& t = object.transform();
    const Vector3 scale = t.lossyScale();
    DrawItem item;
    item.layer = renderer.layer;
    item.object = &object;
    item.sprite = renderer.FrameAt(now_);
    if (!item.sprite) return;
    item.tint = renderer.tint;
    item.centre = Ground(t.position());
    item.size = {Finite(renderer.size.x * std::abs(scale.x), 0),
                 Finite(renderer.size.y * std::abs(scale.z), 0)};
    item.pivot = renderer.pivot;
    item.forward = FacingOf(object);
    item.right = {item.forward.y, -item.forward.x};
    item.tile = std::isfinite(renderer.tile) && renderer.tile > 0.01f ? renderer.tile : 0;
    if (renderer.shadow) {
        DrawItem shadow = item;
        shadow.centre = {item.centre.x + kShadowOffset.x, item.centre.y + kShadowOffset.y};
        shadow.tint = kShadow;
        shadow.order = order_++;
        items_.push_back(shadow);
    }
    item.order = order_++;
    items_.push_back(item);
    if (renderer.Flashing(now_)) {
        DrawItem flash = item;
        flash.additive = true;
        flash.tint = {1, 1, 1, 0.85f};
        flash.order = order_++;
        items_.push_back(flash);
    }
}

void DrawList::AddCone(const GameObject& object, const ViewCone& cone) {
    if (!cone.visible && !cone.revealsSight) return;
    const Vector3 at = object.transform().position();
    const Vector2 facing = FacingOf(object);
    SightArc arc;
    arc.origin = Ground(at);
    arc.facing = std::atan2(facing.y, facing.x);
    arc.arc = std::clamp(Finite(cone.fieldOfView, 0), 0.0f, 360.0f) * kPi / 180;
    arc.range = std::clamp(Finite(cone.range, 0), 0.0f, kMaxMetres);
    arc.step = cone.revealsSight ? kSightStep : kConeStep;
    const float eye = at.y + cone.eyeHeight;
    nearby_.clear();
    for (const Blocker& b : blockers_) {
        if (eye < b.bottom || eye > b.top) continue;
        const float dx = std::max({b.min.x - arc.origin.x, 0.0f, arc.origin.x - b.max.x});
        const float dz = std::max({b.min.y - arc.origin.y, 0.0f, arc.origin.y - b.max.y});
        if (dx * dx + dz * dz <= arc.range * arc.range) nearby_.push_back(&b);
    }
    // The player's sight reaches a little into what stops it, so the walls and doors around the room
    // it lights are lit too.
    const float lightsInto = cone.revealsSight ? kSightIntoWalls : 0;
    auto freeDistance = [&](Vector2 direction) {
        return std::min(FreeDistance(arc.origin, direction, arc.range) + lightsInto, arc.range);
    };
    CastVisibilityPolygon(arc, freeDistance, polygon_);
    if (polygon_.empty()) return;

    DrawItem item;
    item.kind = DrawItem::Kind::Polygon;
    item.layer = DrawLayer::Cone;
    item.order = order_++;
    item.object = &object;
    item.tint = cone.alerted ? cone.alertColour : cone.colour;
    item.centre = arc.origin;
    item.firstPoint = static_cast<std::uint32_t>(points_.size());
    item.pointCount = static_cast<std::uint32_t>(polygon_.size());
    item.closed = ClosedArc(arc);
    item.reveals = cone.revealsSight;
    item.alerted = cone.alerted;
    points_.insert(points_.end(), polygon_.begin(), polygon_.end());
    items_.push_back(item);
}

float DrawList::FreeDistance(Vector2 origin, Vector2 direction, float range) const {
    float nearest = range;
    for (const Blocker* b : nearby_) {
        // A ray that starts inside a box (the actor's own doorway, a door it stands in) is not stopped by it.
        if (origin.x > b->min.x && origin.x < b->max.x && origin.y > b->min.y && origin.y < b->max.y)
            continue;
        float enter = 0, leave = nearest;
        bool misses = false;
        for (int axis = 0; axis < 2 && !misses; ++axis) {
            const float o = axis == 0 ? origin.x : origin.y;
            const float d = axis == 0 ? direction.x : direction.y;
            const float lo = axis == 0 ? b->min.x : b->min.y, hi = axis == 0 ? b->max.x : b->max.y;
            if (std::abs(d) < 1e-9f) {
                misses = o < lo || o > hi;
                continue;
            }
            float t0 = (lo - o) / d, t1 = (hi - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            misses = enter > leave;
        }
        if (!misses) nearest = std::min(nearest, enter);
    }
    return nearest;
}

void DrawList::AddTracer(const GameObject& object, const Tracer& tracer) {
    const float age = tracer.Age(now_);
    if (age >= 1) return;
    const Vector2 from = Ground(tracer.from()), to = Ground(tracer.to());
    const float dx = to.x - from.x, dz = to.y - from.y;
    const float length = std::min(std::sqrt(dx * dx + dz * dz), kMaxMetres);
    if (!(length > 1e-3f)) return;
    DrawItem line;
    line.layer = DrawLayer::Effect;
    line.object = &object;
    line.forward = {dx / length, dz / length};
    line.right = {line.forward.y, -line.forward.x};
    line.centre = from;
    line.pivot = {0.5f, 0};
    line.size = {tracer.width, length};
    line.tint = tracer.colour;
    line.tint.a *= 1 - age;
    line.order = order_++;
    items_.push_back(line);
    auto burst = [&](const Sprite* sprite, Vector2 at, float size) {
        if (!sprite) return;
        DrawItem item = line;
        item.sprite = sprite;
        item.centre = at;
        item.pivot = {0.5f, 0.5f};
        item.size = {size, size};
        item.tint = {1, 1, 1, 1 - age};
        item.order = order_++;
        items_.push_back(item);
    };
    if (age < 0.5f) burst(tracer.flash.get(), from, tracer.flashSize);
    burst(tracer.impact.get(), to, tracer.impactSize);
}

}  // namespace engine
