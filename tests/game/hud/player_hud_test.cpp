// The level HUD as the player sees it: health, gun and rounds, the hit flash pointing where the shot
// came from, the low-health warning, death and respawn; and the confirmation before giving up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EventBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/ConfirmPanel.h"
#include "game/hud/PlayerHud.h"
#include "game/support/StageFixture.h"
#include "packages/character/Health.h"
#include "packages/character/Inventory.h"

namespace {

class PlayerHudTest : public gametest::StageFixture {
  protected:
    PlayerHudTest() {
        engine::GameObject& player = Player({0, 0, 0});
        // The player character brings its own health and inventory.
        health = player.GetComponent<pkg::character::Health>();
        inventory = player.GetComponent<pkg::character::Inventory>();
        // Components the character already has are reused, so hits land on the player's own
        // Health; one is added only when the lookup finds none.
        if (!health) health = &player.AddComponent<pkg::character::Health>();
        if (!inventory) inventory = &player.AddComponent<pkg::character::Inventory>();
        engine::GameObject& ui = Place("Hud", {});
        // The HUD's references are all wired before ui is activated, and the frame after that lets
        // it draw its first values.
        hud = &ui.AddComponent<PlayerHud>();
        hud->healthFill = &Child(ui, "Fill").AddComponent<engine::Image>();
        hud->healthText = &Child(ui, "Points").AddComponent<engine::Text>();
        hud->weaponText = &Child(ui, "Weapon").AddComponent<engine::Text>();
        hud->hitFlash = &Child(ui, "Flash").AddComponent<engine::Image>();
        arrow = &Child(ui, "HitDirection");
        hud->hitDirection = arrow;
        low = &Child(ui, "LowHealth");
        hud->lowHealthWarning = low;
        death = &Child(ui, "Death");
        hud->deathNotice = death;
        hud->deathText = &death->AddComponent<engine::Text>();
        back = &Child(ui, "Respawned");
        hud->respawnNotice = back;
        ui.SetActive(true);
        Frames(1);
    }

    // The parent takes ownership of the new child; the returned reference is good for as long as
    // the child exists.
    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return parent.AddChild(std::make_unique<engine::GameObject>(name));
    }
    // A hit of `amount` travelling along `direction` on the ground plane.
    void Hit(float amount, engine::Vector3 direction) {
        pkg::character::HitInfo hit;
        hit.direction = direction;
        health->ApplyDamage(amount, hit);
        // One frame lets the HUD react, so callers can check it straight after a hit.
        Frames(1);
    }
    float FlashAlpha() const { return hud->hitFlash->color.a; }
    // The arrow's turn about the screen's normal, in degrees counter-clockwise.
    float ArrowDegrees() const {
        const engine::Quaternion& q = arrow->transform().localRotation;
        // A turn by an angle about z has z = sin(angle/2) and w = cos(angle/2), so the angle is
        // twice atan2(z, w). For 90 degrees both are about 0.707, atan2 gives 45 and doubling
        // gives 90. The result can differ from the expected angle by a full turn, so compare it
        // modulo 360.
        return 2 * std::atan2(q.z, q.w) * 180.0f / static_cast<float>(M_PI);
    }
    const std::string& Shown(const engine::Ref<engine::Text>& text) const { return text->text; }

    pkg::character::Health* health = nullptr;
    pkg::character::Inventory* inventory = nullptr;
    PlayerHud* hud = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* low = nullptr;
    engine::GameObject* death = nullptr;
    engine::GameObject* back = nullptr;
};

TEST_F(PlayerHudTest, ShowsHealthAndTheGunInHandWithItsRounds) {
    EXPECT_EQ(Shown(hud->healthText), "100 / 100");
    EXPECT_FLOAT_EQ(hud->healthFill->fillAmount(), 1);
    EXPECT_EQ(Shown(hud->weaponText), "NO GUN");

    ASSERT_TRUE(inventory->GiveWeapon(0, true));
    Frames(1);
    // The expected text is built from the inventory's own data, so the test does not depend on the
    // gun's name or magazine size.
    const auto* gun = inventory->EquippedData();
    const auto* slot = inventory->Slot(0);
    EXPECT_EQ(Shown(hud->weaponText),
              gun->name + "  " + std::to_string(slot->magazine) + " / " + std::to_string(slot->reserve));
    EXPECT_FALSE(arrow->activeSelf()) << "no hit, no arrow";
    EXPECT_EQ(FlashAlpha(), 0);
}

// Shots from the four sides: the hit travels away from its source, the arrow points back at it.
TEST_F(PlayerHudTest, AHitFlashesRedAndPointsWhereItCameFrom) {
    struct Case {
        engine::Vector3 travel;
        float degrees;  // 0 up the screen (north), counter-clockwise positive
    };
    // A shot travelling along +x came from the west, which is left on the screen: 90 degrees
    // counter-clockwise from up.
    for (const Case& c :
         {Case{{0, 0, -1}, 0}, Case{{1, 0, 0}, 90}, Case{{0, 0, 1}, 180}, Case{{-1, 0, 0}, -90}}) {
        // The hits follow one another without a pause, so each must turn the arrow anew while the
        // last flash may still be showing. Four hits of 5 take 100 down to the 80 checked below.
        Hit(5, c.travel);
        EXPECT_GT(FlashAlpha(), 0.3f);
        EXPECT_TRUE(arrow->activeSelf());
        // remainder folds the difference into -180 to 180, so a reading of 270 against an expected
        // -90 gives 360 and counts as 0.
        EXPECT_NEAR(std::remainder(ArrowDegrees() - c.degrees, 360.0f), 0, 0.5f)
            << "travel " << c.travel.x << "," << c.travel.z;
    }
    EXPECT_EQ(Shown(hud->healthText), "80 / 100");
    EXPECT_FLOAT_EQ(hud->healthFill->fillAmount(), 0.8f);

    Seconds(1);  // the flash fades within its time and the arrow goes with it
    EXPECT_EQ(FlashAlpha(), 0);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(PlayerHudTest, WarnsWhenHealthIsLowAndShowsDeathAndRespawn) {
    // 100 - 69 leaves 31 and the next hit of 2 leaves 29, so the two checks sit on either side of
    // the low-health limit.
    Hit(69, {0, 0, 1});
    EXPECT_FALSE(low->activeSelf()) << "31 points left is not low yet";
    Hit(2, {0, 0, 1});
    bool blinked = false;
    // The warning blinks, so a single look could fall in an off phase. Looking once a frame for 40
    // frames, about 0.67 s, and keeping any hit avoids that.
    for (int i = 0; i < 40; ++i, Frames(1)) blinked = blinked || low->activeSelf();
    EXPECT_TRUE(blinked) << "the warning shows (blinking) at 29 points";
    EXPECT_EQ(hud->healthFill->color, hud->lowHealthColor);

    // 50 points against the 29 left: the overkill must show as 0, not as a negative number.
    Hit(50, {0, 0, 1});
    ASSERT_TRUE(health->IsDead());
    EXPECT_TRUE(death->activeSelf());
    EXPECT_FALSE(low->activeSelf()) << "the dead get the death notice, not the warning";
    EXPECT_EQ(Shown(hud->deathText), "YOU WERE KILLED\nback in 3 s");
    EXPECT_EQ(Shown(hud->healthText), "0 / 100");

    // Revived directly instead of waiting for the countdown, so the respawn notice is tested on
    // its own.
    health->Revive();
    Frames(1);
    EXPECT_FALSE(death->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(Shown(hud->healthText), "100 / 100");
    // The respawn notice must close by itself within this time.
    Seconds(2.1);
    EXPECT_FALSE(back->activeSelf());
}

class ConfirmPanelTest : public gametest::StageFixture {};

TEST_F(ConfirmPanelTest, AsksWhileTheGameStandsStillAndOnlyAYesActs) {
    engine::GameObject& object = Place("Confirm", {});
    auto& panel = object.AddComponent<ConfirmPanel>();
    // What a yes does here: ask a second panel, which shows it.
    engine::GameObject& next = Place("Next", {});
    auto& after = next.AddComponent<ConfirmPanel>();
    engine::EventBinding yes;
    yes.target = &after;
    // The binding calls Ask through the type registry, by name, so the second panel becoming
    // active proves that onConfirm ran.
    yes.method = rt().Types().Of<ConfirmPanel>()->FindMethod("Ask");
    panel.onConfirm.bindings.push_back(yes);
    // A scale other than the usual 1 tells restoring the earlier value apart from simply resetting
    // to 1.
    rt().Time().timeScale = 0.5;

    panel.Ask();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(rt().Time().timeScale, 0);
    panel.Cancel();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(rt().Time().timeScale, 0.5) << "the time scale comes back as it was";
    EXPECT_FALSE(next.activeSelf()) << "a no does nothing else";

    // Cancel has already closed the question, so this Confirm has nothing to answer.
    panel.Confirm();
    EXPECT_FALSE(next.activeSelf()) << "a yes to no question does nothing";

    // The question must be asked again before a yes counts.
    panel.Ask();
    panel.Confirm();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_TRUE(next.activeSelf()) << "the yes ran onConfirm";
}

}  // namespace
