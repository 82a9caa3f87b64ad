#pragma once
// The player character: tagged "Player", a dynamic body on the ground plane that walks and runs from
// its CharacterInput (walls stop it), faces where it moves or aims, and hands the interact input to
// its InteractAbility and the fire input to its Weapon. It carries its Health and Inventory as
// components of the same object. A dead character stands still and does nothing.
//
// A bare object still works: a missing Rigidbody, collider, Health (one that respawns), Inventory,
// InteractAbility or Weapon is added when the character awakes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"
#include "packages/character/CharacterInput.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace pkg::character {

class Health;
class Inventory;
class InteractAbility;
class Weapon;

class PlayerCharacter : public engine::Component {
  public:
    float walkSpeed = 3.5f;  // metres per second
    float runSpeed = 6.5f;
    // Read `input` from engine::Input each frame; the bot clears this and writes `input` itself.
    bool readEngineInput = true;
    // This frame's input. `interact` is taken (and cleared) by the next Update.
    CharacterInput input;

    // The direction the character faces, on the ground plane (unit length).
    engine::Vector3 facing() const { return facing_; }
    void SetFacing(engine::Vector3 direction);
    // The velocity asked of the body now.
    engine::Vector3 desiredVelocity() const;
    bool IsDead() const;
    // Stops moving and forgets held input (spawning does this).
    void ResetMotion();

    Health* health() const;
    Inventory* inventory() const;
    InteractAbility* interactAbility() const;
    Weapon* weapon() const;
    engine::Rigidbody* body() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<PlayerCharacter>& t);

  private:
    engine::Vector3 facing_{0, 0, 1};
    // The camera the pointer is read through, found again only when it has gone.
    engine::Ref<engine::Camera> camera_;
};

// The player object `held` names; when it names none, the scene's player character, which `held`
// then keeps (so a display that follows the player searches the scene only until it has one).
engine::GameObject* HeldPlayer(engine::Ref<engine::GameObject>& held);

}  // namespace pkg::character
