// One walk over the level's active objects per frame recognises what to draw from the components it
// finds: box colliders give walls, doors and zones (triggers are told apart by the game's trigger
// component names, so the host links no game logic for them), EnemyAI and PlayerCharacter give the
// actors, and Weapon / EnemyAI give their last shot. Shapes go into per-layer vectors in level
// coordinates; once the walk found the player the camera is known and every vertex is mapped to the
// window in one pass. The vectors keep their capacity, so a steady frame allocates nothing.
#include "app/window/LevelView.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectLayout.h"
#include "game/world/DoorOpenInteractable.h"
#include "packages/character/Inventory.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Weapon.h"
#include "packages/enemy_ai/EnemyAI.h"

namespace app::window {

namespace {

using engine::Vector3;

constexpr float kPi = 3.14159265358979f;
// A cone longer than any level is cut here, so a stray sight range cannot reach infinity.
constexpr float kMaxConeMetres = 1000;

constexpr SDL_Color kFloor{58, 62, 70, 255};
constexpr SDL_Color kWall{168, 170, 180, 255};
constexpr SDL_Color kDoorShut{196, 112, 44, 255};
constexpr SDL_Color kDoorOpen{196, 112, 44, 110};
constexpr SDL_Color kSlidingDoor{92, 142, 196, 255};
constexpr SDL_Color kZone{120, 170, 255, 44};
constexpr SDL_Color kExit{60, 210, 90, 150};
constexpr SDL_Color kItem{250, 214, 40, 255};
constexpr SDL_Color kLetter{245, 245, 235, 255};
constexpr SDL_Color kClothes{80, 120, 230, 255};
constexpr SDL_Color kLadder{150, 100, 52, 255};
constexpr SDL_Color kCone{255, 90, 70, 40};
constexpr SDL_Color kConeAlert{255, 60, 40, 80};
constexpr SDL_Color kEnemy{214, 58, 48, 255};
constexpr SDL_Color kEnemyDead{100, 70, 70, 255};
constexpr SDL_Color kOutline{20, 20, 24, 255};
constexpr SDL_Color kTick{255, 255, 255, 255};
constexpr SDL_Color kPlayer{70, 160, 255, 255};
constexpr SDL_Color kPlayerOutline{235, 240, 250, 255};
constexpr SDL_Color kBarrel{34, 34, 40, 255};
constexpr SDL_Color kNpc{176, 112, 204, 255};
constexpr SDL_Color kPlayerShot{255, 238, 130, 255};
constexpr SDL_Color kEnemyShot{255, 130, 90, 255};

// Compares exact type names, so a renamed component class falls through to the caller's default
// look. Disabled components still count; destroyed ones do not.
bool HasType(const engine::GameObject& object, std::string_view type) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && c->TypeName() == type) return true;
    return false;
}

// The colour a trigger's footprint is filled with, and whether it is a pickup (drawn as an item).
struct ZoneLook {
    SDL_Color colour;
    bool item;
};

// The first match wins: an object with both the mission trigger and a pickup component is painted
// as the exit. Anything unrecognised becomes a plain zone.
ZoneLook LookOfTrigger(const engine::GameObject& object) {
    if (HasType(object, "MissionCompleteTrigger")) return {kExit, false};
    if (HasType(object, "PickUpKeyListner") || HasType(object, "DoorKey") || HasType(object, "GunPickup") ||
        HasType(object, "WeaponPickUpQuest"))
        return {kItem, true};
    if (HasType(object, "PickUpLetterListner")) return {kLetter, true};
    if (HasType(object, "PickUpClothesListner")) return {kClothes, true};
    if (HasType(object, "ClimbLadderListner")) return {kLadder, true};
    return {kZone, false};
}

// Looks at the object itself for the tween and at its direct parent for the door scripts;
// ancestors further up are not searched.
bool IsSlidingDoor(const engine::GameObject& object) {
    if (HasType(object, "TweenPosition")) return true;
    const engine::GameObject* parent = object.parent();
    return parent && (HasType(*parent, "SlidingDoorHorizontal") || HasType(*parent, "SlidingDoorVerticle"));
}

// Scales the alpha only and truncates: an alpha of 255 with `keep` 0.25 becomes 63.
SDL_Color Faded(SDL_Color c, float keep) {
    c.a = static_cast<Uint8>(std::clamp(keep, 0.0f, 1.0f) * static_cast<float>(c.a));
    return c;
}

// Drops the height, so everything is drawn where it stands on the ground plane.
Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// Takes the larger horizontal scale, as the figure is drawn as a circle: radius 0.5 under a scale
// of (2, 1, 1) gives 1. Without a capsule the caller's fallback is used unscaled.
float RadiusOf(const engine::GameObject& object, float fallback) {
    if (auto* capsule = object.GetComponent<engine::CapsuleCollider>()) {
        const Vector3 s = object.transform().lossyScale();
        return capsule->radius * std::max(std::fabs(s.x), std::fabs(s.z));
    }
    return fallback;
}

}  // namespace

const engine::Scene* LevelView::FindLevel(engine::Runtime& runtime) {
    for (const engine::Scene* scene : runtime.Scenes().LoadedScenes())
        if (scene->name() == "Level") return scene;
    return nullptr;
}

// The camera's point lands on the canvas centre (640, 360). In a 1280 by 720 window, a point 3 m
// to the right and 2 m further along z has canvas position (700, 400), which is window position
// (700, 320) after the y flip.
SDL_FPoint LevelView::ToWindow(Vector3 world) const {
    const float cx = engine::RectLayout::kCanvasWidth / 2 + (world.x - camera_.x) * kPixelsPerMetre;
    const float cy = engine::RectLayout::kCanvasHeight / 2 + (world.z - camera_.z) * kPixelsPerMetre;
    return {view_.offsetX() + cx * view_.scale(),
            view_.offsetY() + (engine::RectLayout::kCanvasHeight - cy) * view_.scale()};
}

// Stores level x and z in the vertex position for now; Build replaces them with window pixels. The
// texture coordinates stay zero because the triangles are drawn without a texture.
void LevelView::Triangle(Layer layer, Vector3 a, Vector3 b, Vector3 c, SDL_Color colour) {
    std::vector<SDL_Vertex>& out = layers_[layer];
    for (const Vector3& p : {a, b, c}) out.push_back(SDL_Vertex{{p.x, p.z}, colour, {0, 0}});
}

// Splits along the a-c diagonal, so the corners must be given in order around the outline.
void LevelView::Quad(Layer layer, Vector3 a, Vector3 b, Vector3 c, Vector3 d, SDL_Color colour) {
    Triangle(layer, a, b, c, colour);
    Triangle(layer, a, c, d, colour);
}

void LevelView::Segment(Layer layer, Vector3 from, Vector3 to, float width, SDL_Color colour) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // A segment without length has no direction and would divide by zero below. Written as a
    // negation, the test also turns away NaN.
    if (!(length > 1e-4f)) return;
    // The direction turned by 90 degrees and cut to half the width: from (0, 0) to (4, 0) with
    // width 0.1, the sides lie 0.05 either side of the line.
    const float nx = -dz / length * width / 2, nz = dx / length * width / 2;
    Quad(layer, {from.x + nx, 0, from.z + nz}, {to.x + nx, 0, to.z + nz}, {to.x - nx, 0, to.z - nz},
         {from.x - nx, 0, from.z - nz}, colour);
}

void LevelView::Fan(Layer layer, Vector3 centre, float radius, float fromAngle, float toAngle,
                    SDL_Color colour) {
    if (!(radius > 0) || !(toAngle > fromAngle)) return;
    // A full circle gets 24 slices of 15 degrees, and narrower fans a share of them, but at least
    // 3: a 100 degree cone gets ceil(6.67) = 7.
    const int steps = std::clamp(static_cast<int>(std::ceil((toAngle - fromAngle) / (2 * kPi) * 24)), 3, 24);
    auto at = [&](int i) {
        const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        return Vector3{centre.x + std::cos(a) * radius, 0, centre.z + std::sin(a) * radius};
    };
    for (int i = 0; i < steps; ++i) Triangle(layer, centre, at(i), at(i + 1), colour);
}

void LevelView::Disc(Layer layer, Vector3 centre, float radius, SDL_Color colour) {
    Fan(layer, centre, radius, 0, 2 * kPi, colour);
}

// The tests run in order, trigger first, so a door's trigger box is painted as a zone and not as a
// door. Only boxes that match none of the special cases count as walls and widen the bounds used
// for the floor and the fallback camera.
void LevelView::VisitBox(const engine::GameObject& object, const engine::BoxCollider& box) {
    const engine::ColliderShape shape = box.Shape();
    const engine::Transform& t = object.transform();
    // The footprint's corners (or a shrunken copy of them), through the object's whole placement.
    auto corners = [&](Layer layer, float shrink, SDL_Color colour) {
        // The shape keeps its depth in halfSize.y, which is therefore applied along the object's
        // local z, here and in the wall bounds below.
        const float hx = shape.halfSize.x * shrink, hz = shape.halfSize.y * shrink;
        const Vector3 c = shape.center;
        Quad(layer, Flat(t.TransformPoint({c.x - hx, c.y, c.z - hz})),
             Flat(t.TransformPoint({c.x + hx, c.y, c.z - hz})),
             Flat(t.TransformPoint({c.x + hx, c.y, c.z + hz})),
             Flat(t.TransformPoint({c.x - hx, c.y, c.z + hz})), colour);
    };

    if (box.isTrigger) {
        const ZoneLook look = LookOfTrigger(object);
        if (look.item) {
            // A pickup shows its whole trigger area faintly and a half-size solid copy on top; the
            // Items layer is painted after Zones.
            corners(Zones, 1, Faded(look.colour, 0.25f));
            corners(Items, 0.5f, look.colour);
        } else {
            corners(Zones, 1, look.colour);
        }
        return;
    }
    if (auto* door = object.GetComponent<DoorOpenInteractable>()) {
        corners(Solids, 1, door->isopen ? kDoorOpen : kDoorShut);
        return;
    }
    if (IsSlidingDoor(object)) {
        corners(Solids, 1, kSlidingDoor);
        return;
    }
    corners(Solids, 1, kWall);
    // All four corners are transformed, since a rotated wall reaches further along the level's
    // axes than its own half sizes tell.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            const Vector3 p = t.TransformPoint({shape.center.x + sx * shape.halfSize.x, shape.center.y,
                                                shape.center.z + sz * shape.halfSize.y});
            // The first corner seeds both ends of the bounds; otherwise the extents left from the
            // previous Build would be merged in.
            if (!haveWalls_) {
                wallMinX_ = wallMaxX_ = p.x;
                wallMinZ_ = wallMaxZ_ = p.z;
                haveWalls_ = true;
            }
            wallMinX_ = std::min(wallMinX_, p.x);
            wallMaxX_ = std::max(wallMaxX_, p.x);
            wallMinZ_ = std::min(wallMinZ_, p.z);
            wallMaxZ_ = std::max(wallMaxZ_, p.z);
        }
    }
}

void LevelView::Visit(const engine::GameObject& object, double now) {
    // Returning here also skips the children, so an inactive parent hides its whole subtree.
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    const Vector3 at = Flat(object.transform().position());
    bool actor = false;
    for (const auto& component : object.components()) {
        const engine::Component* c = component.get();
        if (c->IsDestroyed()) continue;
        // A dead enemy's AI is switched off: it still lies there, without a cone.
        if (auto* ai = dynamic_cast<const pkg::enemy_ai::EnemyAI*>(c)) {
            actor = true;
            const Vector3 f = ai->facing();
            const float angle = std::atan2(f.z, f.x);
            // The enabled state is part of this test and not a reason to skip the component, so a
            // switched-off enemy is still drawn, in the dead colour and without cone or tick.
            const bool alive = ai->isActiveAndEnabled() && ai->state() != pkg::enemy_ai::EnemyState::Dead &&
                               !ai->isShutDown();
            const float radius = RadiusOf(object, 0.4f);
            if (alive) {
                // The field of view is the full angle in degrees, hence 360 and not 180: 90
                // degrees gives a half angle of pi / 4 to each side of the facing direction.
                const float half = std::clamp(ai->fieldOfView, 0.0f, 360.0f) * kPi / 360;
                const bool alert = ai->state() != pkg::enemy_ai::EnemyState::Patrol;
                Fan(Cones, at, std::min(ai->sightRange, kMaxConeMetres), angle - half, angle + half,
                    alert ? kConeAlert : kCone);
            }
            // The larger dark disc goes in first and the body covers its middle, leaving a rim
            // 0.08 m wide. Within a layer, later triangles paint over earlier ones.
            Disc(Actors, at, radius + 0.08f, kOutline);
            Disc(Actors, at, radius, alive ? kEnemy : kEnemyDead);
            if (alive)
                Segment(Actors, at, {at.x + f.x * radius * 1.6f, 0, at.z + f.z * radius * 1.6f}, 0.12f,
                        kTick);
            const auto& shot = ai->lastShot();
            // The count keeps a shot record from being drawn before anything was fired. The line
            // fades linearly with game time: 0.05 s after the shot it keeps 1 - 0.25 = 0.75 of its
            // alpha.
            if (ai->shotsFired() > 0 && now - shot.time < kShotSeconds)
                Segment(Shots, Flat(shot.from), Flat(shot.to), 0.1f,
                        Faded(kEnemyShot, static_cast<float>(1 - (now - shot.time) / kShotSeconds)));
            // Skips the enabled check below, which applies to the other component kinds only.
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        if (auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
            VisitBox(object, *box);
        } else if (auto* player = dynamic_cast<const pkg::character::PlayerCharacter*>(c)) {
            actor = true;
            // Remembered for the camera, which Build sets after the walk. With several players the
            // last one visited wins.
            havePlayer_ = true;
            player_ = at;
            const Vector3 f = player->facing();
            const float radius = RadiusOf(object, 0.4f);
            const auto* inventory = player->inventory();
            // A negative index means no weapon is in hand. The gun is added before the body discs
            // so that they cover its inner end, and the wider pale segment leaves a rim of 0.07 m
            // along each side of the barrel.
            if (inventory && inventory->equippedWeapon() >= 0) {
                const Vector3 tip{at.x + f.x * (radius + 0.5f), 0, at.z + f.z * (radius + 0.5f)};
                Segment(Actors, at, tip, 0.3f, kPlayerOutline);
                Segment(Actors, at, tip, 0.16f, kBarrel);
            }
            Disc(Actors, at, radius + 0.08f, kPlayerOutline);
            Disc(Actors, at, radius, kPlayer);
        } else if (auto* weapon = dynamic_cast<const pkg::character::Weapon*>(c)) {
            const auto& shot = weapon->lastShot();
            // Reached only while the weapon is enabled and its object active, so putting it away
            // removes the line at once.
            if (weapon->shotsFired() > 0 && now - shot.time < kShotSeconds)
                Segment(Shots, Flat(shot.from), Flat(shot.to), 0.1f,
                        Faded(kPlayerShot, static_cast<float>(1 - (now - shot.time) / kShotSeconds)));
        }
    }
    // A standing character without AI (the boss to meet) is a plain figure.
    if (!actor) {
        // Any enabled, solid capsule on an object that gave no actor above is drawn as such a
        // figure, whatever its other components are.
        if (auto* capsule = object.GetComponent<engine::CapsuleCollider>();
            capsule && capsule->isActiveAndEnabled() && !capsule->isTrigger) {
            const float radius = RadiusOf(object, 0.4f);
            Disc(Actors, at, radius + 0.08f, kOutline);
            Disc(Actors, at, radius, kNpc);
        }
    }
    for (const auto& child : object.children()) Visit(*child, now);
}

// Resets the per-frame findings, walks the level, then fixes the camera, and only then maps
// vertices, since ToWindow reads view_ and camera_.
void LevelView::Build(const engine::Scene& level, double now, const CanvasView& view) {
    view_ = view;
    for (auto& layer : layers_) layer.clear();
    haveWalls_ = false;
    havePlayer_ = false;
    for (const auto& root : level.rootObjects()) Visit(*root, now);

    // The bounds are complete only after the walk. The floor can still be added last, because its
    // layer is the first one copied out.
    if (haveWalls_)
        Quad(Floor, {wallMinX_, 0, wallMinZ_}, {wallMaxX_, 0, wallMinZ_}, {wallMaxX_, 0, wallMaxZ_},
             {wallMinX_, 0, wallMaxZ_}, kFloor);
    if (havePlayer_)
        camera_ = player_;
    else if (haveWalls_)
        camera_ = {(wallMinX_ + wallMaxX_) / 2, 0, (wallMinZ_ + wallMaxZ_) / 2};
    else
        camera_ = {};

    vertices_.clear();
    // Layers are copied in enum order, which gives the back-to-front painting. Each vertex is
    // taken by value, so the layers stay in level coordinates; position.y holds the level's z
    // until it is mapped.
    for (const auto& layer : layers_) {
        for (SDL_Vertex v : layer) {
            v.position = ToWindow({v.position.x, 0, v.position.y});
            vertices_.push_back(v);
        }
    }
}

bool LevelView::Draw(SDL_Renderer* renderer, engine::Runtime& runtime, const CanvasView& view) {
    const engine::Scene* level = FindLevel(runtime);
    if (!level) return false;
    Build(*level, runtime.Time().time, view);
    const float w = engine::RectLayout::kCanvasWidth * view.scale();
    const float h = engine::RectLayout::kCanvasHeight * view.scale();
    const SDL_Rect clip{static_cast<int>(view.offsetX()), static_cast<int>(view.offsetY()),
                        static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
    // Cones and walls can reach past the canvas and would otherwise paint over the bars.
    SDL_RenderSetClipRect(renderer, &clip);
    // Without a texture the vertex colours are used as they are, and without indices each three
    // consecutive vertices form a triangle.
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    // Lifts the clip again, so later drawing is not cut to the canvas.
    SDL_RenderSetClipRect(renderer, nullptr);
    return true;
}

}  // namespace app::window
