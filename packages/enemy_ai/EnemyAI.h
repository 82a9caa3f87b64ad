#pragma once
// The enemy AI: patrols a route, watches for the player, chases and shoots.
//
// The route is the children of `PatRolWayPoint`, in child order, built when the AI starts (a spawner
// sets the holder right after creating the enemy); without a holder it logs an error and stands guard
// where it is. The AI walks the route in a loop, pausing `waitAtWaypoint` seconds at each point.
//
// It sees the player within `sightRange` metres, inside `fieldOfView` degrees around its facing, with
// no solid collider (wall, closed door) in between. Seeing the player, or being hit, starts a chase;
// within `attackRange` and in sight it stops and shoots at `fireRate`, each shot hitting with
// `accuracy` (drawn from the run's random source) for `damage` through the player's Health. Losing
// sight for `loseSightTime` seconds sends it back to its route. It moves its dynamic Rigidbody when it
// has one at its first move (walls stop it), else its transform. Walking towards another enemy close
// ahead, it veers to the side away from it, so two that meet on a route pass instead of pushing for
// ever; one that stands on or next to its patrol point counts the point as reached.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"
#include "engine/media/AudioClip.h"
#include "packages/character/Weapon.h"

namespace engine {
class Rigidbody;
}
namespace pkg::character {
class Health;
}

namespace pkg::enemy_ai {

enum class EnemyState { Patrol, Chase, Attack, Dead };

class EnemyAI : public engine::Component {
  public:
    // The patrol holder: its children are the route.
    engine::Ref<engine::GameObject> PatRolWayPoint;
    float walkSpeed = 2;
    float chaseSpeed = 3.5f;
    float waypointTolerance = 0.4f;
    float waitAtWaypoint = 1;
    float sightRange = 15;
    float fieldOfView = 120;  // degrees, the whole cone
    float eyeHeight = 1.5f;
    float attackRange = 10;
    float fireRate = 1;  // shots per second
    float damage = 8;
    float accuracy = 0.7f;  // chance that a shot hits
    float loseSightTime = 4;
    // Played through an AudioSource on the object at each shot, when both are there.
    std::shared_ptr<engine::AudioClip> fireSound;

    EnemyState state() const { return state_; }
    // True from Shutdown on: it neither thinks, moves nor shoots.
    bool isShutDown() const { return shutDown_; }
    // The route built at start, in child order.
    const std::vector<engine::Ref<engine::GameObject>>& route() const { return route_; }
    // The index of the route point walked to.
    int currentWaypoint() const { return waypoint_; }
    // Whether the AI sees `target` now (range, field of view, line of sight).
    bool CanSee(const engine::GameObject& target) const;
    // Something hit it or made it notice: it turns on the player and chases.
    void Alert();
    // The direction the AI faces, on the ground plane.
    engine::Vector3 facing() const;

    // First step of a death: stops thinking, moving and shooting.
    void Shutdown();
    // Last step of a death: the AI base is killed (state Dead, component disabled, its solid
    // colliders switched off so the body no longer blocks).
    void KillBase();

    int shotsFired() const { return shotsFired_; }
    const character::ShotRecord& lastShot() const { return lastShot_; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<EnemyAI>& t);

  private:
    void BuildRoute();
    // The object's Rigidbody, looked up at the first call; null once it is gone.
    engine::Rigidbody* Body();
    engine::GameObject* Player();
    // The player is there, active and not dead (by the Health it had when found).
    bool Alive(const engine::GameObject* player) const;
    void Think(engine::GameObject* player);
    void Patrol();
    // The route point walked to, or null when no point of the route is left.
    engine::GameObject* Waypoint();
    void MoveTowards(engine::Vector3 target, float speed);
    // `direction` (flat, unit), turned aside when another enemy stands in the way ahead.
    engine::Vector3 GiveWay(engine::Vector3 direction);
    // Looks for the nearest enemy in the way along `direction` (a physics query, so only every
    // kLookInterval) and keeps it, with the side to pass it on.
    void LookAhead(engine::Vector3 direction);
    // Walking slower than half its pace, with an enemy in the way or touching it, for kJamTime.
    bool Jammed();
    // We are close to `point`, and another enemy stands on it or presses against us: waiting here
    // beats pushing it off or through a crowd.
    bool PointTaken(engine::Vector3 point) const;
    // The kept enemy is still within the look-ahead and in the way; its offset from us, flat.
    bool InTheWay(engine::Vector3 direction, engine::Vector3& offset) const;
    void Face(engine::Vector3 direction);
    void Shoot(engine::GameObject& player);

    std::vector<engine::Ref<engine::GameObject>> route_;
    std::vector<engine::Rigidbody*> nearby_;  // kept between looks so looking allocates nothing
    engine::Ref<engine::GameObject> inTheWay_;
    bool pressed_ = false;     // at the last look another enemy touched it, on any side
    float passSide_ = 1;       // +1: pass it on our right, -1: on our left
    double nextLook_ = -1;     // below 0: set at the first walk
    double jammedSince_ = -1;  // below 0: not jammed
    engine::Ref<engine::GameObject> player_;
    engine::Ref<character::Health> playerHealth_;
    engine::Ref<engine::Rigidbody> body_;
    bool bodySearched_ = false;
    EnemyState state_ = EnemyState::Patrol;
    engine::Vector3 velocity_;
    engine::Vector3 lastKnown_;
    double lastSeen_ = -1e9;
    double waitUntil_ = -1;  // below 0: not waiting at a point
    double nextShot_ = 0;
    double nextPlayerSearch_ = 0;
    int waypoint_ = 0;
    int shotsFired_ = 0;
    character::ShotRecord lastShot_;
    bool alerted_ = false;
    bool shutDown_ = false;
};

}  // namespace pkg::enemy_ai

template <>
struct engine::EnumTraits<pkg::enemy_ai::EnemyState> {
    static constexpr std::array<std::pair<std::string_view, pkg::enemy_ai::EnemyState>, 4> entries{
        {{"Patrol", pkg::enemy_ai::EnemyState::Patrol},
         {"Chase", pkg::enemy_ai::EnemyState::Chase},
         {"Attack", pkg::enemy_ai::EnemyState::Attack},
         {"Dead", pkg::enemy_ai::EnemyState::Dead}}};
};
