/*
 * Tests the prize wheel of the bonus screen, from the pointer entering a sector to the coins, the
 * unlocked character and the message. Some tests spin the real wheel under a chosen seed and work
 * out the expected prize from where it stopped; others drive the controller directly and skip the
 * turning. The order of calls matters there: CheckForPrize records what was entered, then
 * EarnPrize pays it and sets the text. Expected balances start from the one coin of a fresh
 * install.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/rewards/MenuPanelsFixture.h"
#include "game/rewards/PrizeNumber.h"
#include "game/rewards/Spin.h"
#include "game/rewards/SpinWheelController.h"
#include "game/screens/TextFlicker.h"

namespace {

using rewardstest::kBonus;
const std::string kArea = kBonus + "/Wheel_Area";
const std::string kWheel = kArea + "/Wheel";
const std::string kSpinButton = kArea + "/Spin";
const std::string kCoins = kBonus + "/Counters/Coins/Total";
const std::string kSpins = kBonus + "/Counters/Spins/Total";
const std::string kMessage = kBonus + "/Prize_Message";

// What a counting sector pays into the coin balance.
int Coins(Prize prize) {
    switch (prize) {
        case Prize::TEN:
        case Prize::JACKPOT:
            return 10;
        // The first mystery box after a fresh boot unlocks Character4 instead of paying coins.
        case Prize::ZERO:
        case Prize::MYSTRY:
            return 0;
        default:
            // The remaining counting prizes have their amount as the enumerator's value, so NINE
            // gives 9. Sectors that do not count must not be passed in, as they would yield their
            // enumerator's value too.
            return static_cast<int>(prize);
    }
}

// Brings an angle into the range above -180 up to and including 180. fmod leaves a value between
// -360 and 360 with the sign of its input, so one shift by 360 is enough: 350 becomes -10, and
// -180 becomes 180.
float Wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class SpinWheelTest : public rewardstest::MenuPanels {
  protected:
    Spin& Wheel() { return Get<Spin>(kWheel); }
    SpinWheelController& Controller() { return Get<SpinWheelController>(kArea); }
    TextFlicker& Flicker() { return Get<TextFlicker>(kMessage); }

    struct Stop {
        Prize paid;       // the last counting sector the pointer entered
        bool onCounting;  // the sector under the pointer counts itself
    };
    // Where a spin that turned the wheel forwards to `wheelAngle` stops, found from the sectors' colliders
    // as the scene places them. Empty when the pointer stands within a degree of a sector's edge, where
    // either neighbour may have been entered last.
    std::optional<Stop> StopAt(float wheelAngle) {
        const engine::Collider2D& tip = Get<engine::CircleCollider2D>(kArea + "/Pointer");
        const float pointer = std::atan2(tip.offset.y, tip.offset.x) * 180 / 3.14159265f;
        struct Sector {
            float ahead;  // degrees from the pointer, positive once the sector has passed it
            Prize prize;
        };
        std::vector<Sector> sectors;
        for (const auto& ref : Wheel().colliders) {
            const engine::CircleCollider2D* c = ref.Get();
            const float at = std::atan2(c->offset.y, c->offset.x) * 180 / 3.14159265f;
            // Adds the wheel's turn to the sector's own angle and measures from the pointer. A
            // sector at 30 degrees on a wheel turned by 350, with the pointer at 90, gives 290,
            // which wraps to -70: it has yet to reach the pointer.
            sectors.push_back({Wrap180(at + wheelAngle - pointer), c->GetComponent<PrizeNumber>()->prize});
        }
        std::sort(sectors.begin(), sectors.end(),
                  [](const Sector& a, const Sector& b) { return a.ahead < b.ahead; });
        // Half the width of a sector, assuming even spacing: twelve sectors would be 30 degrees
        // wide, with 15 to either side of the centre.
        const float half = 180.0f / static_cast<float>(sectors.size());
        auto under = std::find_if(sectors.begin(), sectors.end(),
                                  [&](const Sector& s) { return std::fabs(s.ahead) <= half; });
        if (under == sectors.end() || std::fabs(under->ahead) > half - 1) return std::nullopt;
        // Sectors the pointer passed before lie further ahead of it.
        for (auto it = under; it != sectors.end(); ++it) {
            // The walk starts at the sector under the pointer. If that one does not count, it
            // moves on to those entered earlier, so the nearest counting sector before it pays.
            if (Counts(it->prize)) return Stop{it->prize, it == under};
        }
        // The list ends at 180 degrees ahead and the walk does not wrap around, so a stretch with
        // no counting sector gives no answer.
        return std::nullopt;
    }
};

TEST_F(SpinWheelTest, FreshInstallSpinsOnceThenWaitsForAVideoReward) {
    Boot(State::BONUS);
    ASSERT_EQ(TextAt(kSpins), "1");
    ASSERT_EQ(TextAt(kCoins), "1");

    Click(kSpinButton);
    EXPECT_TRUE(Wheel().spinning);
    // The chance is spent at the press, not when the wheel stops.
    EXPECT_EQ(Data().SpinWheelChance, 0);
    EXPECT_EQ(TextAt(kSpins), "0");
    Click(kSpinButton);  // while turning, and with no chance left
    EXPECT_EQ(Data().SpinWheelChance, 0);

    Seconds(5);
    // A spin is still running after 5 seconds and over by 10.2, which is why the other tests wait
    // 10.2 seconds for the result.
    ASSERT_TRUE(Wheel().spinning);
    Seconds(5.2);
    ASSERT_FALSE(Wheel().spinning);
    EXPECT_FALSE(Controller().GetWinText().empty());
    EXPECT_EQ(TextAt(kMessage), Controller().GetWinText());
    EXPECT_FALSE(Get<engine::CircleCollider2D>(kWheel + "/Sector_0").enabled())
        << "colliders off between spins";
    const int coins = Data().TotalCoin;

    Click(kSpinButton);
    EXPECT_FALSE(Wheel().spinning) << "no chance left";
    EXPECT_EQ(Data().TotalCoin, coins);

    Controller().UpdateSpinSound();  // what a rewarded video's reward does
    EXPECT_EQ(Data().SpinWheelChance, 1);
    EXPECT_EQ(TextAt(kSpins), "1");
    EXPECT_TRUE(Visible(kBonus + "/Reward_Popup"));
    Click(kBonus + "/Reward_Popup/Box/OK");
    EXPECT_FALSE(Visible(kBonus + "/Reward_Popup"));
    Click(kSpinButton);
    EXPECT_TRUE(Wheel().spinning);
    EXPECT_EQ(TextAt(kSpins), "0");
}

TEST_F(SpinWheelTest, TheLastCountingSectorThePointerEnteredPays) {
    // Seeds until the wheel has stopped both on a counting sector and on one that does not count.
    bool onCounting = false, onBlank = false;
    // Ends early once both kinds of stop have been seen; 60 bounds the search, and the check after
    // the loop fails if one kind never came up.
    for (std::uint64_t seed = 1; seed <= 60 && !(onCounting && onBlank); ++seed) {
        Boot(State::BONUS, seed);
        Click(kSpinButton);
        const float start = Object(kWheel).transform().eulerAngles().z;
        Seconds(10.2);
        ASSERT_FALSE(Wheel().spinning);
        const float stopped = Object(kWheel).transform().eulerAngles().z;
        const std::optional<Stop> stop = StopAt(stopped);
        // With no clear expected prize, for example too close to an edge, the seed is skipped
        // rather than guessed at.
        if (!stop) continue;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": turned from " + std::to_string(start) + " to " +
                     std::to_string(stopped));
        (stop->onCounting ? onCounting : onBlank) = true;
        EXPECT_EQ(Data().TotalCoin, 1 + Coins(stop->paid));
        EXPECT_EQ(Data().GetCharacter("Character4"), stop->paid == Prize::MYSTRY);
        EXPECT_EQ(Object(kArea + "/Pointer").transform().position(), engine::Vector3::Zero())
            << "the pointer stays put";
    }
    EXPECT_TRUE(onCounting && onBlank);
}

TEST_F(SpinWheelTest, EachSectorPaysItsAmountWithItsMessage) {
    struct Case {
        std::vector<Prize> touched;  // in the order the pointer entered them
        int coins;
        const char* message;
    };
    // The longer lists show the rule: a sector that does not count leaves the earlier prize
    // standing, so FOUR then EMPTY pays 4, while a later counting one replaces it, so SIX then
    // THREE pays 3. The last row enters nothing and still gets the zero message.
    const Case cases[] = {
        {{Prize::ONE}, 1, "You earned 1  coin!"},
        {{Prize::TWO}, 2, "You earned 2  Coins!"},
        {{Prize::NINE}, 9, "You earned 9  Coins!"},
        {{Prize::ZERO}, 0, "Sorry\n you earned zero Coin!"},
        {{Prize::TEN}, 10, "Jackpot! 10 Coins!"},
        {{Prize::JACKPOT}, 10, "Jackpot! 10 Coins!"},
        {{Prize::FOUR, Prize::EMPTY}, 4, "You earned 4  Coins!"},
        {{Prize::SIX, Prize::THREE, Prize::ELEVEN, Prize::TWELEVE}, 3, "You earned 3  Coins!"},
        {{}, 0, "Sorry\n you earned zero Coin!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Boot(State::BONUS);
        for (Prize p : c.touched) Controller().CheckForPrize(p);
        Controller().EarnPrize();
        EXPECT_EQ(Data().TotalCoin, 1 + c.coins);
        EXPECT_EQ(Controller().GetWinText(), c.message);
        EXPECT_EQ(TextAt(kMessage), c.message);
        EXPECT_EQ(TextAt(kCoins), std::to_string(c.coins > 0 ? 1 + c.coins : 1));
    }
}

TEST_F(SpinWheelTest, APrizeArrivingWhileTheLastOneBlinksIsPaidButNotShown) {
    Boot(State::BONUS);
    Controller().CheckForPrize(Prize::FIVE);
    Controller().EarnPrize();
    Frames(10);
    Controller().CheckForPrize(Prize::JACKPOT);
    Controller().EarnPrize();
    // The starting 1, plus 5, plus 10.
    EXPECT_EQ(Data().TotalCoin, 16);
    EXPECT_EQ(TextAt(kMessage), "You earned 5  Coins!");
    EXPECT_EQ(Controller().GetWinText(), "Jackpot! 10 Coins!");
}

TEST_F(SpinWheelTest, FirstMysteryBoxUnlocksItemFourLaterOnesPayOneToEightCoins) {
    Boot(State::BONUS);
    Controller().CheckForPrize(Prize::MYSTRY);
    Controller().EarnPrize();
    EXPECT_TRUE(Data().GetCharacter("Character4"));
    EXPECT_EQ(Data().TotalCoin, 1);
    EXPECT_EQ(TextAt(kMessage), "mystery box opened!");

    std::set<int> paid;
    int coins = 1;
    for (int i = 0; i < 60; ++i) {
        // A message that is still blinking would keep the next one from being shown, and the text
        // check below would then meet an old prize.
        Flicker().StopBlinking();
        Controller().CheckForPrize(Prize::MYSTRY);
        Controller().EarnPrize();
        const int n = Controller().GetWinPrize();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 8);
        coins += n;
        ASSERT_EQ(Data().TotalCoin, coins);
        ASSERT_EQ(TextAt(kCoins), std::to_string(coins));
        // One coin from a box is written with a capital C, unlike the message of the ONE sector.
        ASSERT_EQ(TextAt(kMessage), "You earned " + std::to_string(n) + (n == 1 ? "  Coin!" : "  Coins!"));
        paid.insert(n);
    }
    EXPECT_EQ(paid, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(SpinWheelTest, OnlyThePointerCountsAsEnteringASector) {
    Boot(State::BONUS);
    // At rest the pointer stands in sector 0 (the jackpot): live colliders meet it at the next step.
    Wheel().IsEnableCircleCollider(true);
    Frames(3);
    ASSERT_EQ(Controller().GetWinPrize(), 10);

    // Something else dropped onto the mystery sector is ignored.
    const engine::CircleCollider2D* mystery = nullptr;
    for (const auto& ref : Wheel().colliders) {
        if (ref->GetComponent<PrizeNumber>()->prize == Prize::MYSTRY) mystery = ref.Get();
    }
    ASSERT_NE(mystery, nullptr);
    engine::GameObject& intruder = rt().Scenes().GetActiveScene()->CreateObject("Intruder");
    auto& body = intruder.AddComponent<engine::CircleCollider2D>();
    // The sector's own offset puts the intruder over it. If the intruder counted, the recorded 10
    // would give way to the mystery prize.
    body.offset = mystery->offset;
    body.radius = 2;
    body.isTrigger = true;
    intruder.AddComponent<engine::Rigidbody2D>();
    Frames(3);
    EXPECT_EQ(Controller().GetWinPrize(), 10);
}

TEST_F(SpinWheelTest, ASpinLeftAtAnyMomentPaysWhatItPaysWatchedToItsEnd) {
    // Back pressed at the right moment used to pay the sector under the pointer then.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Boot(State::BONUS, seed);
        Click(kSpinButton);
        Seconds(10.2);
        ASSERT_FALSE(Wheel().spinning);
        // The outcome of the full spin, which the early exits below must reproduce. The comparison
        // works because the same seed gives the same spin after a reboot.
        const int watched = Data().TotalCoin;
        const bool unlocked = Data().GetCharacter("Character4");
        const float rest = Object(kWheel).transform().eulerAngles().z;

        // 0.0 leaves before a single frame has run after the press; 9.9 leaves near the end of the
        // turn.
        for (double leaveAfter : {0.0, 3.0, 9.9}) {
            SCOPED_TRACE("left after " + std::to_string(leaveAfter) + " s");
            Boot(State::BONUS, seed);
            Click(kSpinButton);
            Seconds(leaveAfter);
            Click(kBonus + "/Back");
            EXPECT_EQ(Screen(), State::CHARACTER_SELECTION);
            EXPECT_FALSE(Wheel().spinning) << "the wheel is not left locked";
            EXPECT_FALSE(Get<engine::CircleCollider2D>(kWheel + "/Sector_0").enabled());
            EXPECT_EQ(Data().TotalCoin, watched);
            EXPECT_EQ(Data().GetCharacter("Character4"), unlocked);
            // The difference is wrapped because nearly equal rests can read as 359.998 and 0.001,
            // which are 359.997 apart as plain numbers but 0.003 as angles.
            EXPECT_NEAR(Wrap180(Object(kWheel).transform().eulerAngles().z - rest), 0, 0.01);
        }
    }
}

}  // namespace
