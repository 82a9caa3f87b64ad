// Polling keeps the HUD free of hooks in the kit: a drop of health since the last frame is a hit,
// a change of the dead flag a death or a respawn.
#include "game/hud/PlayerHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudText.h"
#include "packages/character/Health.h"
#include "packages/character/Inventory.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Weapon.h"

// Hides the notices before the first update. The flash is hidden through its alpha alone, which is
// also all that ShowHit changes.
void PlayerHud::Start() {
    engine::SetActive(hitDirection, false);
    engine::SetActive(lowHealthWarning, false);
    engine::SetActive(deathNotice, false);
    engine::SetActive(respawnNotice, false);
    if (engine::Image* flash = hitFlash.Get()) flash->color.a = 0;
}

void PlayerHud::Update() {
    engine::GameObject* body = pkg::character::HeldPlayer(player);
    auto* health = body ? body->GetComponent<pkg::character::Health>() : nullptr;
    // Without a body or its Health the frame is skipped whole, so the HUD keeps showing its last
    // values and the next health seen is compared with the last one read.
    if (!health) return;
    const double now = engine::Time().time;
    const bool dead = health->IsDead();
    // A negative `lastHealth_` means no earlier reading, so the first frame is not a hit. A fall
    // from 80 to 65 restarts the flash, while healing does not.
    if (!dead && lastHealth_ >= 0 && health->currentHealth < lastHealth_) hitAt_ = now;
    // Dying counts as a hit too. This must run before ShowDeath, which brings `wasDead_` up to
    // date.
    if (dead && !wasDead_) hitAt_ = now;
    lastHealth_ = health->currentHealth;
    ShowHealth(health->currentHealth, health->maxHealth);
    ShowWeapon();
    ShowHit(now, health->lastHit().direction);
    ShowDeath(dead, now, health->respawnDelay);
}

void PlayerHud::ShowHealth(float current, float max) {
    // A maximum of zero or less gives an empty bar instead of a division by zero, and the clamp
    // keeps health above the maximum at a full bar.
    const float share = max > 0 ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    const bool low = share <= lowHealthShare;
    if (engine::Image* fill = healthFill.Get()) {
        fill->SetFillAmount(share);
        fill->color = low ? lowHealthColor : healthColor;
    }
    // Rounded up so a living player never reads 0: 0.4 points show as 1.
    if (engine::Text* text = healthText.Get())
        WriteText(*text, "{:.0f} / {:.0f}", std::ceil(std::max(current, 0.0f)), max);
    // Blinks twice a second in real time, so it still catches the eye while the game is paused.
    const bool blinkOn = std::fmod(engine::Time().unscaledTime, 0.5) < 0.3;
    // The warning is on for 0.3 s of each half second, and stays off at zero health, where the
    // death notice takes over.
    engine::SetActive(lowHealthWarning, low && current > 0 && blinkOn);
}

void PlayerHud::ShowWeapon() {
    engine::Text* text = weaponText.Get();
    auto* inventory = player ? player->GetComponent<pkg::character::Inventory>() : nullptr;
    if (!text || !inventory) return;
    const pkg::character::WeaponData* gun = inventory->EquippedData();
    const pkg::character::WeaponSlot* slot = inventory->Slot(inventory->equippedWeapon());
    // Both the gun's data and its slot are needed for the text, so lacking either reads as no gun.
    if (!gun || !slot) {
        text->text = "NO GUN";
        return;
    }
    auto* weapon = player->GetComponent<pkg::character::Weapon>();
    // A player without a Weapon component is treated as not reloading and gets the round counts.
    if (weapon && weapon->IsReloading()) {
        WriteText(*text, "{}  RELOADING", gun->name);
    } else {
        WriteText(*text, "{}  {} / {}", gun->name, slot->magazine, slot->reserve);
    }
}

void PlayerHud::ShowHit(double now, const engine::Vector3& travel) {
    const double since = now - hitAt_;
    // Fades in a straight line from 1 to 0: with 0.6 s of flash, 0.3 s after the hit gives 0.5 and
    // a veil alpha of 0.225. A `flashSeconds` of 0 fails the test before the division, and the far
    // past start value of `hitAt_` gives 0 until a first hit.
    const float strength =
        since >= 0 && since < flashSeconds ? static_cast<float>(1 - since / flashSeconds) : 0;
    if (engine::Image* flash = hitFlash.Get()) flash->color.a = 0.45f * strength;
    engine::GameObject* arrow = hitDirection.Get();
    // A hit with no travel along the ground has no side to point to, so the veil flashes without
    // the arrow.
    const bool known = travel.x != 0 || travel.z != 0;
    engine::SetActive(hitDirection, strength > 0 && known);
    if (!arrow || !known) return;
    // The hit came from against its travel. The arrow points up unturned; on the top-down view x is
    // to the right and z up the screen, and a turn about z is counter-clockwise.
    const float degrees = std::atan2(travel.x, -travel.z) * 180.0f / static_cast<float>(M_PI);
    // A shot travelling right, (1, 0, 0), gives 90 degrees, which turns the arrow to the left,
    // where it came from; one travelling down the screen gives 0 and leaves it pointing up.
    arrow->transform().localRotation = engine::Quaternion::Euler(0, 0, degrees);
}

void PlayerHud::ShowDeath(bool dead, double now, float respawnDelay) {
    // Both changes are judged against last frame's flag, so `wasDead_` may be overwritten only
    // after these two lines.
    if (dead && !wasDead_) diedAt_ = now;
    if (!dead && wasDead_) revivedAt_ = now;
    wasDead_ = dead;
    engine::SetActive(deathNotice, dead);
    if (engine::Text* text = deathText.Get(); text && dead) {
        // With a delay of 5 s, 1.2 s after death leaves 3.8, shown as 4. The clamp holds the count
        // at 0 if the respawn comes late.
        const double left = std::max(0.0, respawnDelay - (now - diedAt_));
        WriteText(*text, "YOU WERE KILLED\nback in {:.0f} s", std::ceil(left));
    }
    // `revivedAt_` starts far in the past, so the notice does not show at the first spawn, only
    // after a death.
    engine::SetActive(respawnNotice, !dead && now - revivedAt_ < respawnNoticeSeconds);
}

// Only references and tuning values are given names here; the health, death and hit times are
// tracked by Update and start from their defaults.
void PlayerHud::Reflect(engine::TypeBuilder<PlayerHud>& t) {
    t.Field("player", &PlayerHud::player)
        .Field("healthFill", &PlayerHud::healthFill)
        .Field("healthText", &PlayerHud::healthText)
        .Field("weaponText", &PlayerHud::weaponText)
        .Field("hitFlash", &PlayerHud::hitFlash)
        .Field("hitDirection", &PlayerHud::hitDirection)
        .Field("lowHealthWarning", &PlayerHud::lowHealthWarning)
        .Field("deathNotice", &PlayerHud::deathNotice)
        .Field("deathText", &PlayerHud::deathText)
        .Field("respawnNotice", &PlayerHud::respawnNotice)
        .Field("lowHealthShare", &PlayerHud::lowHealthShare)
        .Field("flashSeconds", &PlayerHud::flashSeconds)
        .Field("respawnNoticeSeconds", &PlayerHud::respawnNoticeSeconds)
        .Field("healthColor", &PlayerHud::healthColor)
        .Field("lowHealthColor", &PlayerHud::lowHealthColor);
}
