// Target choice: every live Damageable in the loaded scenes is a candidate once per object (the
// receiver DamageReceiverOf picks). A candidate counts when its planar distance is within the gun's
// range, the angle between the shot and the direction to it is within the gun's spread, and the line
// from the muzzle to it is clear of solid colliders; the nearest one is hit. Misses fly on to the
// first wall or the end of the range, so a drawn shot never passes through walls.
#include "packages/character/Weapon.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/character/Inventory.h"
#include "packages/character/Sight.h"

namespace pkg::character {

Inventory* Weapon::Holder() const {
    return GetComponent<Inventory>();
}

const WeaponData* Weapon::Gun() const {
    Inventory* inventory = Holder();
    return inventory ? inventory->EquippedData() : nullptr;
}

Damageable* Weapon::FindTarget(engine::Vector3 direction, engine::GameObject** objectOut) const {
    const WeaponData* gun = Gun();
    if (!gun) return nullptr;
    const engine::GameObject& self = gameObject();
    const engine::Vector3 origin = transform().position();
    const engine::Vector3 muzzle = origin + engine::Vector3::Up() * muzzleHeight;
    Damageable* best = nullptr;
    engine::GameObject* bestObject = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    std::vector<const engine::GameObject*> seen;
    for (Damageable* candidate : engine::Scenes().FindObjectsOfType<Damageable>()) {
        auto* component = dynamic_cast<engine::Component*>(candidate);
        if (!component || !component->isActiveAndEnabled()) continue;
        engine::GameObject& object = component->gameObject();
        if (IsUnder(object, &self) || IsUnder(self, &object)) continue;
        if (std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
        seen.push_back(&object);
        Damageable* receiver = DamageReceiverOf(object);
        if (!receiver || AnyDead(object)) continue;
        const engine::Vector3 at = object.transform().position();
        const float distance = PlanarDistance(origin, at);
        if (distance > gun->range || distance >= bestDistance) continue;
        if (distance > 0.01f && PlanarAngle(direction, at - origin) > gun->spread) continue;
        if (!ClearLine(muzzle, at + engine::Vector3::Up() * aimHeight, &self, &object)) continue;
        best = receiver;
        bestObject = &object;
        bestDistance = distance;
    }
    if (objectOut) *objectOut = bestObject;
    return best;
}

bool Weapon::Reload() {
    Inventory* inventory = Holder();
    const WeaponData* gun = Gun();
    if (!inventory || !gun || reloading_) return false;
    WeaponSlot* slot = inventory->Slot(gun->number);
    if (!slot || slot->reserve <= 0 || slot->magazine >= gun->magazine) return false;
    reloading_ = true;
    reloadingWeapon_ = gun->number;
    reloadDoneAt_ = engine::Time().time + std::max(0.0f, gun->reloadTime);
    return true;
}

void Weapon::Update() {
    if (!reloading_ || engine::Time().time + engine::kTimeEpsilon < reloadDoneAt_) return;
    reloading_ = false;
    Inventory* inventory = Holder();
    const WeaponData* gun = inventory ? inventory->Catalogue().Find(reloadingWeapon_) : nullptr;
    WeaponSlot* slot = inventory ? inventory->Slot(reloadingWeapon_) : nullptr;
    if (!gun || !slot) return;
    const int moved = std::min(slot->reserve, gun->magazine - slot->magazine);
    slot->magazine += std::max(0, moved);
    slot->reserve -= std::max(0, moved);
}

bool Weapon::Fire(engine::Vector3 direction) {
    Inventory* inventory = Holder();
    const WeaponData* gun = Gun();
    if (!inventory || !gun || !isActiveAndEnabled()) return false;
    // Switching guns mid-reload abandons the reload.
    if (reloading_ && reloadingWeapon_ != gun->number) reloading_ = false;
    const double now = engine::Time().time;
    if (reloading_ || now + engine::kTimeEpsilon < nextShotTime_) return false;
    WeaponSlot* slot = inventory->Slot(gun->number);
    if (!slot) return false;
    if (slot->magazine <= 0) {
        Reload();
        return false;
    }
    direction = Flat(direction).Normalized();
    if (direction.SqrMagnitude() == 0) direction = Flat(transform().forward()).Normalized();

    --slot->magazine;
    nextShotTime_ = now + 1.0 / gun->fireRate;
    ++shotsFired_;
    const engine::Vector3 muzzle = transform().position() + engine::Vector3::Up() * muzzleHeight;
    ShotRecord shot;
    shot.from = muzzle;
    shot.weapon = gun->number;
    shot.time = now;
    engine::GameObject* hitObject = nullptr;
    if (Damageable* target = FindTarget(direction, &hitObject)) {
        shot.to = hitObject->transform().position() + engine::Vector3::Up() * aimHeight;
        shot.target = hitObject->Path();
        HitInfo hit;
        hit.point = shot.to;
        hit.direction = Flat(shot.to - muzzle).Normalized();
        hit.source = &gameObject();
        hit.weapon = gun->number;
        lastShot_ = shot;
        target->ApplyDamage(gun->damage, hit);
    } else {
        shot.to = muzzle + direction * gun->range;
        engine::Runtime& runtime = engine::Runtime::Current();
        engine::RaycastHit wall;
        if (auto* physics = runtime.TryGet<engine::PhysicsWorld>();
            physics && physics->Linecast(muzzle, shot.to, wall, &gameObject())) {
            shot.to = wall.point;
        }
        lastShot_ = shot;
    }
    if (fireSound) {
        if (auto* source = GetComponent<engine::AudioSource>(); source && source->isActiveAndEnabled()) {
            source->PlayOneShot(fireSound);
        }
    }
    // The next pull of the trigger should find a full magazine when there are rounds for it. The hit
    // ran the target's code, which may have changed the inventory: look the gun up again.
    slot = inventory->Slot(gun->number);
    if (slot && slot->magazine == 0) Reload();
    return true;
}

void Weapon::Reflect(engine::TypeBuilder<Weapon>& t) {
    t.Field("muzzleHeight", &Weapon::muzzleHeight)
        .Field("aimHeight", &Weapon::aimHeight)
        .Field("fireSound", &Weapon::fireSound);
}

}  // namespace pkg::character
