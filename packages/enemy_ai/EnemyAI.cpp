// The AI thinks once per frame (Update) and moves in the physics steps: a small state machine over
// patrol, chase and attack, fed by one sight test per frame (range, then field of view, then a line
// of sight cast on the ground plane, cheapest first). The player is looked up by its PlayerCharacter
// component at most twice a second while none is known. The body and the player's Health are looked
// up once and kept (as weak references): searching an object's components each frame was a third of
// a crowd's cost. Looking ahead for other enemies is a small box query of the physics tree four times a
// second per walking enemy: only bodies close ahead are visited, never the whole crowd.
#include "packages/enemy_ai/EnemyAI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "packages/character/Damageable.h"
#include "packages/character/Health.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Sight.h"

namespace pkg::enemy_ai {

namespace {

using character::Flat;
using character::PlanarDistance;

constexpr float kAimHeight = 1.0f;  // the height shots and sight aim at above the player's feet
constexpr double kPlayerSearchInterval = 0.5;
// Giving way: an enemy whose centre is within kLookAhead ahead and kPassingWidth to either side is in
// the way (two bodies of radius 0.4 touch at 0.8 apart). Looks happen every kLookInterval (at a
// walk of 2 m/s two meeting head-on close 1 m in that time); between them the one found is followed.
constexpr float kLookAhead = 2.5f;
constexpr float kPassingWidth = 1.0f;
constexpr double kLookInterval = 0.25;
constexpr float kPressed = 0.9f;         // another enemy's centre this close: the bodies touch
constexpr float kStandOff = 1.1f;        // where one waits next to another: a hand's width between
constexpr std::size_t kNearbyRoom = 16;  // bodies one look meets in a dense crowd, reserved up front
// Held below half its walk by an enemy in the way for this long, a patrol gives up its point.
constexpr double kJamTime = 0.75;

}  // namespace

void EnemyAI::Start() {
    nearby_.reserve(kNearbyRoom);
    BuildRoute();
}

// Starts from an empty route at point 0. Both early outcomes, no holder and no points, leave the
// route empty, which Patrol treats as standing still.
void EnemyAI::BuildRoute() {
    route_.clear();
    waypoint_ = 0;
    engine::GameObject* holder = PatRolWayPoint.Get();
    if (!holder) {
        engine::Log::Error("{}: EnemyAI has no PatRolWayPoint; it stands guard where it is",
                           gameObject().Path());
        return;
    }
    for (const auto& child : holder->children()) {
        if (!child->IsDestroyed()) route_.emplace_back(child.get());
    }
    if (route_.empty()) {
        engine::Log::Warning("{}: patrol holder '{}' has no points; it stands guard where it is",
                             gameObject().Path(), holder->Path());
    }
}

engine::Vector3 EnemyAI::facing() const {
    return Flat(transform().forward()).Normalized();
}

engine::Rigidbody* EnemyAI::Body() {
    if (!bodySearched_) {
        body_ = GetComponent<engine::Rigidbody>();
        bodySearched_ = true;
    }
    return body_.Get();
}

bool EnemyAI::Alive(const engine::GameObject* player) const {
    if (!player || !player->activeInHierarchy()) return false;
    const character::Health* health = playerHealth_.Get();
    return !health || !health->IsDead();
}

engine::GameObject* EnemyAI::Player() {
    if (engine::GameObject* known = player_.Get()) return known;
    const double now = engine::Time().time;
    if (now < nextPlayerSearch_) return nullptr;
    nextPlayerSearch_ = now + kPlayerSearchInterval;
    for (character::PlayerCharacter* p : engine::Scenes().FindObjectsOfType<character::PlayerCharacter>()) {
        if (p->gameObject().CompareTag("Player")) {
            player_ = &p->gameObject();
            playerHealth_ = p->GetComponent<character::Health>();
            return player_.Get();
        }
    }
    return nullptr;
}

bool EnemyAI::CanSee(const engine::GameObject& target) const {
    const engine::Vector3 origin = transform().position();
    const engine::Vector3 at = target.transform().position();
    const float distance = PlanarDistance(origin, at);
    if (distance > sightRange) return false;
    // The field of view is the whole cone, so 120 degrees allows 60 to either side. Within a
    // centimetre the direction to the target means nothing, so the angle is not tested.
    if (distance > 0.01f && character::PlanarAngle(facing(), at - origin) > fieldOfView * 0.5f) return false;
    const engine::Vector3 eye = origin + engine::Vector3::Up() * eyeHeight;
    return character::ClearLine(eye, at + engine::Vector3::Up() * kAimHeight, &gameObject(), &target);
}

// Only raises a flag, which the next Think consumes. A hit can therefore call this at any point in
// the frame without changing state midway through a decision.
void EnemyAI::Alert() {
    if (!shutDown_) alerted_ = true;
}

void EnemyAI::Update() {
    if (shutDown_) return;
    Think(Player());
    // Without a body the AI walks its transform; with one, FixedUpdate hands the velocity over.
    if (!Body() && velocity_.SqrMagnitude() > 0) {
        transform().Translate(velocity_ * static_cast<float>(engine::Time().deltaTime));
    }
}

void EnemyAI::FixedUpdate() {
    if (engine::Rigidbody* body = Body()) body->SetVelocity(shutDown_ ? engine::Vector3{} : velocity_);
}

// Works in a fixed order: sense the player, update what is remembered, then act on the state. A
// state changed inside the switch is acted on in the next frame.
void EnemyAI::Think(engine::GameObject* player) {
    const double now = engine::Time().time;
    const bool alive = Alive(player);
    const bool sees = alive && CanSee(*player);
    // An alert stands in for sight: it refreshes the time and place the player was last seen, even
    // behind a wall. Without either, the chase heads for the old position while the lose-sight
    // timer runs.
    if (alive && (sees || alerted_)) {
        lastSeen_ = now;
        lastKnown_ = player->transform().position();
        if (state_ == EnemyState::Patrol) state_ = EnemyState::Chase;
    }
    // Cleared even when no live player was there, so an old hit cannot start a chase later.
    alerted_ = false;
    // Besides ending the fight, this keeps the Attack case from running with a null player.
    if (!alive && state_ != EnemyState::Patrol) state_ = EnemyState::Patrol;

    switch (state_) {
        case EnemyState::Patrol:
            Patrol();
            break;
        case EnemyState::Chase: {
            const float distance = PlanarDistance(transform().position(), lastKnown_);
            if (sees && distance <= attackRange) {
                // The aiming delay is half a shot interval: 0.5 s at a fireRate of 1. The max
                // keeps a longer wait left from the previous shot, so stepping out of range and
                // back does not make the enemy fire faster. The 0.01 floor avoids dividing by
                // zero.
                state_ = EnemyState::Attack;
                // A moment to take aim before the first shot.
                nextShot_ = std::max(nextShot_, now + 0.5 / std::max(fireRate, 0.01f));
                velocity_ = {};
            } else if (now - lastSeen_ > loseSightTime) {
                // waypoint_ is kept, so the enemy resumes its route at the point it was heading
                // for, with a fresh pause there.
                state_ = EnemyState::Patrol;
                waitUntil_ = -1;
            } else {
                MoveTowards(lastKnown_, chaseSpeed);
            }
            break;
        }
        case EnemyState::Attack: {
            const float distance = PlanarDistance(transform().position(), player->transform().position());
            // Attack begins at attackRange but ends only 10% beyond it: with 10 m, it starts at 10
            // and stops past 11. The gap keeps a player at the edge from flipping the state every
            // frame.
            if (!sees || distance > attackRange * 1.1f) {
                state_ = EnemyState::Chase;
                break;
            }
            velocity_ = {};
            Face(player->transform().position() - transform().position());
            // The epsilon lets a shot fire on the frame it falls due despite rounding in the
            // clock. A fireRate of 0 never shoots, and the test also guards the division below.
            if (fireRate > 0 && now + engine::kTimeEpsilon >= nextShot_) {
                // Counted from now rather than from the due time, so a long frame does not cause a
                // burst of catch-up shots.
                nextShot_ = now + 1.0 / fireRate;
                Shoot(*player);
            }
            break;
        }
        case EnemyState::Dead:
            velocity_ = {};
            break;
    }
}

engine::GameObject* EnemyAI::Waypoint() {
    if (waypoint_ < static_cast<int>(route_.size())) {
        if (engine::GameObject* point = route_[static_cast<std::size_t>(waypoint_)].Get()) return point;
    }
    // Only the point walked to is looked at each frame; points destroyed since leave when one of them
    // is reached, and the next living point in the route's order takes its place.
    std::erase_if(route_, [](const engine::Ref<engine::GameObject>& p) { return !p; });
    if (route_.empty()) return nullptr;
    if (waypoint_ >= static_cast<int>(route_.size())) waypoint_ = 0;
    return route_[static_cast<std::size_t>(waypoint_)].Get();
}

void EnemyAI::Patrol() {
    engine::GameObject* point = Waypoint();
    if (!point) {
        velocity_ = {};
        return;
    }
    const engine::Vector3 target = point->transform().position();
    if (PlanarDistance(transform().position(), target) > waypointTolerance && !PointTaken(target)) {
        waitUntil_ = -1;
        if (Jammed()) {
            // Give the point up and walk on along the route: the other side of a jam is free.
            waypoint_ = (waypoint_ + 1) % static_cast<int>(route_.size());
            jammedSince_ = -1;
            return;
        }
        MoveTowards(target, walkSpeed);
        return;
    }
    jammedSince_ = -1;
    velocity_ = {};
    const double now = engine::Time().time;
    if (waitUntil_ < 0) waitUntil_ = now + waitAtWaypoint;
    if (now + engine::kTimeEpsilon >= waitUntil_) {
        waypoint_ = (waypoint_ + 1) % static_cast<int>(route_.size());
        waitUntil_ = -1;
    }
}

void EnemyAI::MoveTowards(engine::Vector3 target, float speed) {
    const engine::Vector3 delta = Flat(target - transform().position());
    if (delta.Magnitude() < 0.05f) {
        velocity_ = {};
        return;
    }
    const engine::Vector3 direction = GiveWay(delta.Normalized());
    velocity_ = direction * std::max(0.0f, speed);
    Face(direction);
}

engine::Vector3 EnemyAI::GiveWay(engine::Vector3 direction) {
    const double now = engine::Time().time;
    if (nextLook_ < 0) {
        // Spread the looks of a crowd over the interval, by where each one starts.
        const engine::Vector3 at = transform().position();
        const float spread = std::abs(std::fmod(at.x * 0.618034f + at.z * 0.414214f, 1.0f));
        nextLook_ = now + kLookInterval * spread;
    }
    if (now + engine::kTimeEpsilon >= nextLook_) {
        nextLook_ = now + kLookInterval;
        LookAhead(direction);
    }
    engine::Vector3 offset;
    if (!InTheWay(direction, offset)) return direction;
    // The closer it is, the harder the turn: from about 40 degrees at the edge of the look to nearly
    // sideways at touching distance, where walking on would only push.
    const float ahead = engine::Vector3::Dot(offset, direction);
    const float turn = std::clamp(kLookAhead * 0.8f / std::max(ahead, 0.01f), 0.5f, 3.0f);
    const engine::Vector3 right{direction.z, 0, -direction.x};
    return (direction + right * (passSide_ * turn)).Normalized();
}

void EnemyAI::LookAhead(engine::Vector3 direction) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    const engine::PhysicsWorld* physics = runtime ? runtime->TryGet<engine::PhysicsWorld>() : nullptr;
    const engine::GameObject* before = inTheWay_.Get();
    inTheWay_ = {};
    pressed_ = false;
    if (!physics) return;
    const engine::Vector3 origin = Flat(transform().position());
    const float reach = kLookAhead * 0.5f;
    physics->DynamicBodiesNear(origin + direction * reach, std::max(reach, kPassingWidth), nearby_);
    const engine::Vector3 right{direction.z, 0, -direction.x};
    float nearest = std::numeric_limits<float>::infinity();
    for (engine::Rigidbody* body : nearby_) {
        engine::GameObject& other = body->gameObject();
        if (&other == &gameObject()) continue;
        const engine::Vector3 offset = Flat(other.transform().position()) - origin;
        const bool pressing = offset.SqrMagnitude() < kPressed * kPressed;
        const float ahead = engine::Vector3::Dot(offset, direction);
        const float lateral = engine::Vector3::Dot(offset, right);
        const bool inTheWay =
            ahead > 0 && ahead < nearest && ahead <= kLookAhead && std::abs(lateral) < kPassingWidth;
        // The geometry first: the component search is only paid for a body that matters.
        if ((!pressing && !inTheWay) || !other.GetComponent<EnemyAI>()) continue;
        pressed_ = pressed_ || pressing;
        if (!inTheWay) continue;
        nearest = ahead;
        inTheWay_ = &other;
        // Away from its side, to the right when it is dead ahead: two meeting head-on each see the
        // other on the same side of their own heading, so they turn opposite ways and pass. The side
        // chosen for an enemy already being passed stays, so the walk does not swing back and forth.
        if (&other != before) passSide_ = lateral > 0 ? -1.0f : 1.0f;
    }
}

bool EnemyAI::Jammed() {
    const engine::Rigidbody* body = Body();
    if (!body || !(inTheWay_ || pressed_) || body->velocity().Magnitude() >= walkSpeed * 0.5f) {
        jammedSince_ = -1;
        return false;
    }
    const double now = engine::Time().time;
    if (jammedSince_ < 0) jammedSince_ = now;
    return now - jammedSince_ >= kJamTime;
}

bool EnemyAI::PointTaken(engine::Vector3 point) const {
    const engine::Vector3 at = transform().position();
    const engine::GameObject* other = inTheWay_.Get();
    const bool held = other && PlanarDistance(other->transform().position(), point) < kPassingWidth;
    // Another enemy on the point: it counts as reached a step short of that enemy, so the two wait
    // side by side instead of leaning on each other.
    if (held && PlanarDistance(at, other->transform().position()) < kStandOff) return true;
    if (PlanarDistance(at, point) >= kPassingWidth + waypointTolerance) return false;
    return pressed_ || held;
}

bool EnemyAI::InTheWay(engine::Vector3 direction, engine::Vector3& offset) const {
    const engine::GameObject* other = inTheWay_.Get();
    if (!other || !other->activeInHierarchy()) return false;
    offset = Flat(other->transform().position() - transform().position());
    const float ahead = engine::Vector3::Dot(offset, direction);
    const float lateral = engine::Vector3::Dot(offset, engine::Vector3{direction.z, 0, -direction.x});
    return ahead > 0 && ahead <= kLookAhead && std::abs(lateral) < kPassingWidth;
}

void EnemyAI::Face(engine::Vector3 direction) {
    const engine::Vector3 flat = Flat(direction).Normalized();
    // With no ground direction left there is nothing to look along, so the current rotation stays.
    if (flat.SqrMagnitude() > 0) transform().SetRotation(engine::Quaternion::LookRotation(flat));
}

void EnemyAI::Shoot(engine::GameObject& player) {
    ++shotsFired_;
    const engine::Vector3 muzzle = transform().position() + engine::Vector3::Up() * eyeHeight;
    const engine::Vector3 aim = player.transform().position() + engine::Vector3::Up() * kAimHeight;
    // Chance alone decides the hit, since Think has already tested sight and range: with an
    // accuracy of 0.7, a draw of 0.65 hits and 0.75 misses.
    const bool hit = engine::GetRandom().Value() < accuracy;
    // A miss records the same end point as a hit but an empty target. The weapon is -1 because no
    // catalogue gun is involved.
    lastShot_ = {muzzle, aim, hit ? player.Path() : std::string(), -1, engine::Time().time};
    if (fireSound) {
        if (auto* source = GetComponent<engine::AudioSource>(); source && source->isActiveAndEnabled()) {
            source->PlayOneShot(fireSound);
        }
    }
    if (!hit) return;
    if (character::Damageable* target = character::DamageReceiverOf(player)) {
        character::HitInfo info;
        info.point = aim;
        info.direction = Flat(aim - muzzle).Normalized();
        info.source = &gameObject();
        target->ApplyDamage(damage, info);
    }
}

void EnemyAI::Shutdown() {
    shutDown_ = true;
    velocity_ = {};
    if (engine::Rigidbody* body = Body()) body->SetVelocity({});
}

// Repeats Shutdown, so it also works when called without it. EnemyHealth calls the two separately,
// running its death steps in between while the colliders are still on.
void EnemyAI::KillBase() {
    Shutdown();
    state_ = EnemyState::Dead;
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        // Triggers stay enabled, as they do not block movement.
        if (!c->isTrigger) c->SetEnabled(false);
    }
    SetEnabled(false);
}

void EnemyAI::Reflect(engine::TypeBuilder<EnemyAI>& t) {
    t.Field("PatRolWayPoint", &EnemyAI::PatRolWayPoint)
        .Field("walkSpeed", &EnemyAI::walkSpeed)
        .Field("chaseSpeed", &EnemyAI::chaseSpeed)
        .Field("waypointTolerance", &EnemyAI::waypointTolerance)
        .Field("waitAtWaypoint", &EnemyAI::waitAtWaypoint)
        .Field("sightRange", &EnemyAI::sightRange)
        .Field("fieldOfView", &EnemyAI::fieldOfView)
        .Field("eyeHeight", &EnemyAI::eyeHeight)
        .Field("attackRange", &EnemyAI::attackRange)
        .Field("fireRate", &EnemyAI::fireRate)
        .Field("damage", &EnemyAI::damage)
        .Field("accuracy", &EnemyAI::accuracy)
        .Field("loseSightTime", &EnemyAI::loseSightTime)
        .Field("fireSound", &EnemyAI::fireSound);
}

}  // namespace pkg::enemy_ai
