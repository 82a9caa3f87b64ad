// One walk over the loaded scenes' active objects collects sprites, cones and shots in scene order;
// a sort by (layer, walk order) then puts them back to front. Cones are cast against the physics
// world at eye height, as the enemy's own sight checks are, with moving bodies (actors) looked
// through so a guard's cone does not end at the guard beside it. Items the camera cannot show are
// dropped at the end, once the camera is known.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Tracer.h"
#include "engine/render/ViewCone.h"
#include "engine/render/VisibilityPolygon.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// Sprites and cones longer than a level are cut here, so a stray size cannot reach infinity.
constexpr float kMaxMetres = 1000;
constexpr float kConeStep = 0.06f;   // radians between a cone's rays
constexpr float kSightStep = 0.05f;  // the player's all-round sight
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

bool IsMovingBody(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body && !body->isKinematic;
}

}  // namespace

void DrawList::Build(const SceneManager& scenes, const PhysicsWorld* physics, double now, Vector2 viewport) {
    items_.clear();
    points_.clear();
    hasCamera_ = false;
    sight_ = -1;
    physics_ = physics;
    now_ = now;
    order_ = 0;
    camera_ = CameraView{};
    camera_.viewport = viewport;

    scenes.LoadedScenes(scenes_);
    for (const Scene* scene : scenes_)
        for (const auto& root : scene->rootObjects()) Visit(*root);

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
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].reveals) sight_ = static_cast<std::ptrdiff_t>(i);
}

void DrawList::Visit(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* renderer = dynamic_cast<const SpriteRenderer*>(c)) {
            AddSprite(object, *renderer);
        } else if (auto* cone = dynamic_cast<const ViewCone*>(c)) {
            AddCone(object, *cone);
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
    item.size = {Finite(renderer.size.x * std::abs(scale.x), 0), Finite(renderer.size.y * std::abs(scale.z), 0)};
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
    auto freeDistance = [&](Vector2 direction) {
        if (!physics_) return arc.range;
        Vector3 from{arc.origin.x, eye, arc.origin.y};
        const Vector3 end{arc.origin.x + direction.x * arc.range, eye, arc.origin.y + direction.y * arc.range};
        // Looks through actors: a ray that starts inside a collider does not hit it again.
        for (int pass = 0; pass < 4; ++pass) {
            RaycastHit hit;
            if (!physics_->Linecast(from, end, hit, &object)) return arc.range;
            if (!hit.collider || !IsMovingBody(*hit.collider))
                return std::hypot(hit.point.x - arc.origin.x, hit.point.z - arc.origin.y);
            from = {hit.point.x + direction.x * 0.05f, eye, hit.point.z + direction.y * 0.05f};
        }
        return arc.range;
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
    points_.insert(points_.end(), polygon_.begin(), polygon_.end());
    items_.push_back(item);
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
