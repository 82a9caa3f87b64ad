#pragma once
// Firing the gun a character holds (its Inventory's equipped gun): at the gun's fire rate, from its
// magazine, reloading from the reserve when the magazine runs dry. A shot hits the nearest live
// target (a Damageable other than the shooter) inside the gun's cone and range with a clear line of
// sight, and deals the gun's damage through the target's own damage operation. Every shot is kept
// (from, to, what it hit) for drawing and tests.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Vector.h"
#include "engine/media/AudioClip.h"
#include "packages/character/Damageable.h"

namespace pkg::character {

class Inventory;
struct WeaponData;

// One shot as it flew.
struct ShotRecord {
    engine::Vector3 from;
    engine::Vector3 to;  // the target hit, the wall met, or the end of the range
    std::string target;  // the path of the object hit; empty on a miss
    int weapon = -1;
    double time = 0;
};

class Weapon : public engine::Component {
  public:
    // Height above the shooter's feet that shots leave from, and height of the point aimed at above a
    // target's feet.
    float muzzleHeight = 1.4f;
    float aimHeight = 1.0f;
    // Played through an AudioSource on the object at each shot, when both are there.
    std::shared_ptr<engine::AudioClip> fireSound;

    // Fires along `direction` (on the ground plane) when the gun is ready; true when a round left.
    bool Fire(engine::Vector3 direction);
    // Starts refilling the magazine from the reserve; false when full, empty or already reloading.
    bool Reload();
    bool IsReloading() const { return reloading_; }
    // The target a shot along `direction` would hit now, or nullptr.
    Damageable* FindTarget(engine::Vector3 direction, engine::GameObject** object = nullptr) const;

    int shotsFired() const { return shotsFired_; }
    // The latest shot; `weapon` is -1 before the first.
    const ShotRecord& lastShot() const { return lastShot_; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<Weapon>& t);

  private:
    Inventory* Holder() const;
    const WeaponData* Gun() const;

    ShotRecord lastShot_;
    int shotsFired_ = 0;
    double nextShotTime_ = 0;
    double reloadDoneAt_ = 0;
    int reloadingWeapon_ = -1;
    bool reloading_ = false;
};

}  // namespace pkg::character
