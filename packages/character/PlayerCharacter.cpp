/*
 * Turns a CharacterInput into facing, movement, interaction and fire. Update refreshes the input
 * when it reads the engine's, turns the character, and then passes interact and fire on with the
 * new facing. FixedUpdate separately sets the body's velocity from the same stored input, so a
 * value written by a script or bot keeps acting until it is changed. Death is checked in both
 * paths: Update stops early and the desired velocity becomes zero.
 */
#include "packages/character/PlayerCharacter.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "packages/character/Health.h"
#include "packages/character/InteractAbility.h"
#include "packages/character/Inventory.h"
#include "packages/character/Sight.h"
#include "packages/character/Weapon.h"

namespace pkg::character {

namespace {

// Returns the object's own component and adds one only when there is none, so settings already
// made on it are kept.
template <class T>
T& Ensure(engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

// From `position` toward the ground point under the pointer, as the level's camera shows it; none
// without a camera or with the pointer on the character.
std::optional<engine::Vector3> TowardPointer(engine::Vector3 position, engine::Ref<engine::Camera>& found) {
    if (!found) found = engine::Runtime::Current().Scenes().FindObjectOfType<engine::Camera>();
    const engine::Camera* camera = found.Get();
    if (!camera) return std::nullopt;
    const engine::Input& input = engine::GetInput();
    const engine::Vector2 viewport = input.worldViewport();
    const engine::CameraView view = camera->View(viewport);
    // The pointer is on the canvas, centred in the viewport.
    const engine::Vector2 pointer = input.mousePosition();
    // Half the difference in size moves the point from canvas to viewport coordinates: in a
    // viewport 200 wider than the canvas, x grows by 100. The ground point's y is the world's z.
    const engine::Vector2 ground =
        view.ToGround({pointer.x + (viewport.x - engine::RectLayout::kCanvasWidth) / 2,
                       pointer.y + (viewport.y - engine::RectLayout::kCanvasHeight) / 2});
    const engine::Vector3 toward{ground.x - position.x, 0, ground.y - position.z};
    // Compares squares, so this means closer than 0.1, where the direction would swing at the
    // slightest pointer move.
    if (toward.SqrMagnitude() < 0.01f) return std::nullopt;
    return toward;
}

}  // namespace

void PlayerCharacter::Awake() {
    engine::GameObject& object = gameObject();
    object.SetTag("Player");
    if (!object.GetComponent<engine::Rigidbody>()) {
        engine::Log::Warning("{}: the player character had no Rigidbody; adding one", object.Path());
        auto& rb = object.AddComponent<engine::Rigidbody>();
        rb.mass = 70;
    }
    if (!object.GetComponentInChildren<engine::Collider>(true)) {
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        // The centre is at half the height, 1.8 / 2 = 0.9, so that the capsule stands on the
        // object's origin.
        capsule.center = {0, 0.9f, 0};
    }
    if (!object.GetComponent<Health>()) object.AddComponent<Health>().respawnOnDeath = true;
    Ensure<Inventory>(object);
    Ensure<InteractAbility>(object);
    Ensure<Weapon>(object);
    // Takes the facing from how the object was placed, in place of the default +z.
    SetFacing(transform().forward());
}

void PlayerCharacter::SetFacing(engine::Vector3 direction) {
    const engine::Vector3 flat = Flat(direction).Normalized();
    // A zero or purely vertical direction leaves the old facing, which keeps `facing_` at unit
    // length.
    if (flat.SqrMagnitude() == 0) return;
    facing_ = flat;
    if (HasOwner()) transform().SetRotation(engine::Quaternion::LookRotation(facing_));
}

bool PlayerCharacter::IsDead() const {
    Health* h = health();
    return h && h->IsDead();
}

engine::Vector3 PlayerCharacter::desiredVelocity() const {
    if (IsDead()) return {};
    // Input that is not finite counts as no input, or it would reach the body's velocity. Full x
    // and z have length 1.41 and are scaled to 0.71 each, which gives 3.5 when walking; x alone at
    // 0.2 gives 0.7.
    engine::Vector3 move{std::isfinite(input.moveX) ? input.moveX : 0, 0,
                         std::isfinite(input.moveZ) ? input.moveZ : 0};
    // Diagonals are no faster than straight moves; small stick values still creep.
    if (move.SqrMagnitude() > 1) move = move.Normalized();
    return move * (input.run ? runSpeed : walkSpeed);
}

void PlayerCharacter::ResetMotion() {
    // This also drops an interact press still waiting to be taken.
    input = {};
    if (engine::Rigidbody* rb = body()) rb->SetVelocity({});
}

void PlayerCharacter::Update() {
    if (readEngineInput) {
        // An interact press set directly (a script) survives until taken.
        const bool pendingInteract = input.interact;
        input = CharacterInput::FromEngineInput(engine::GetInput());
        input.interact = input.interact || pendingInteract;
        // An aim already in the input wins over the pointer.
        if (!input.aim && engine::GetInput().pointerAims())
            input.aim = TowardPointer(transform().position(), camera_);
    }
    // Taken before the death check, so a press made while dead is dropped and does not act after a
    // respawn.
    const bool interact = std::exchange(input.interact, false);
    if (IsDead()) return;

    if (input.aim && Flat(*input.aim).SqrMagnitude() > 0) {
        SetFacing(*input.aim);
    } else {
        const engine::Vector3 v = desiredVelocity();
        if (v.SqrMagnitude() > 0) SetFacing(v);
    }
    if (interact) {
        if (InteractAbility* ability = interactAbility()) ability->TryInteract(facing_);
    }
    // Unlike interact, fire is not cleared here, so the gun is asked again on every Update while
    // it is set.
    if (input.fire) {
        if (Weapon* gun = weapon()) gun->Fire(facing_);
    }
}

void PlayerCharacter::FixedUpdate() {
    // Set on every step, so a dead character's body is held at zero velocity too.
    if (engine::Rigidbody* rb = body()) rb->SetVelocity(desiredVelocity());
}

Health* PlayerCharacter::health() const {
    return GetComponent<Health>();
}
Inventory* PlayerCharacter::inventory() const {
    return GetComponent<Inventory>();
}
InteractAbility* PlayerCharacter::interactAbility() const {
    return GetComponent<InteractAbility>();
}
Weapon* PlayerCharacter::weapon() const {
    return GetComponent<Weapon>();
}
engine::Rigidbody* PlayerCharacter::body() const {
    return GetComponent<engine::Rigidbody>();
}

void PlayerCharacter::Reflect(engine::TypeBuilder<PlayerCharacter>& t) {
    t.Field("walkSpeed", &PlayerCharacter::walkSpeed)
        .Field("runSpeed", &PlayerCharacter::runSpeed)
        .Field("readEngineInput", &PlayerCharacter::readEngineInput);
}

engine::GameObject* HeldPlayer(engine::Ref<engine::GameObject>& held) {
    if (!held) {
        // When the scene has no player, `held` stays empty, nullptr is returned, and the next call
        // searches again.
        if (auto* character = engine::Runtime::Current().Scenes().FindObjectOfType<PlayerCharacter>())
            held = &character->gameObject();
    }
    return held.Get();
}

}  // namespace pkg::character
