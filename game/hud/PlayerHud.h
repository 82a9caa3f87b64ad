#pragma once
// The player's state on screen, read from the character kit each frame: the health bar with its points,
// the gun in hand with its rounds, a red flash with an arrow toward where a hit came from, a warning
// while health is low, and the death (with the respawn countdown) and the respawn itself.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PlayerHud : public engine::Component {
  public:
    // The player's object, holding its Health and Inventory; empty: the scene's player character.
    engine::Ref<engine::GameObject> player;
    // Filled horizontally with the share of health left; turns lowHealthColor when low.
    engine::Ref<engine::Image> healthFill;
    engine::Ref<engine::Text> healthText;
    // "PISTOL  9 / 36", "RELOADING", or "NO GUN".
    engine::Ref<engine::Text> weaponText;
    // A red veil that flashes at each hit and fades over flashSeconds.
    engine::Ref<engine::Image> hitFlash;
    // Turned about the screen's centre toward where the last hit came from; shown with the flash.
    engine::Ref<engine::GameObject> hitDirection;
    engine::Ref<engine::GameObject> lowHealthWarning;
    engine::Ref<engine::GameObject> deathNotice;
    engine::Ref<engine::Text> deathText;
    engine::Ref<engine::GameObject> respawnNotice;

    float lowHealthShare = 0.3f;
    float flashSeconds = 0.6f;
    float respawnNoticeSeconds = 2;
    engine::Color healthColor{0.3f, 0.85f, 0.35f, 1};
    engine::Color lowHealthColor{0.95f, 0.2f, 0.15f, 1};

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayerHud>& t);

  private:
    void ShowHealth(float current, float max);
    void ShowWeapon();
    void ShowHit(double now, const engine::Vector3& travel);
    void ShowDeath(bool dead, double now, float respawnDelay);

    float lastHealth_ = -1;
    bool wasDead_ = false;
    double hitAt_ = -1e9;
    double diedAt_ = -1e9;
    double revivedAt_ = -1e9;
};
