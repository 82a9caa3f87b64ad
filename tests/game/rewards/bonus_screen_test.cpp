/*
 * Tests the bonus screen through its real panel: selling the golden gun, the coin and spin
 * counters, watching a video for a spin, and where the back buttons lead. A test boots the menu
 * straight into the state it needs, presses buttons by path, then compares the balances in
 * DataManager with the texts and objects on screen. The video tests let simulated time pass
 * between presses, because loading and playing both take a while.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rewards/BonusController.h"
#include "game/rewards/MenuPanelsFixture.h"

namespace {

using rewardstest::kBonus;
const std::string kOffer = kBonus + "/Golden_Gun_Offer";

class BonusScreenTest : public rewardstest::MenuPanels {};

TEST_F(BonusScreenTest, GoldenGunSellsAtItsExactPriceAndNotOneCoinShort) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{50, true}, Case{49, false}}) {
        SCOPED_TRACE(c.coins);
        // The balance is set before the first frame so that the screen starts from it. The two
        // cases sit on either side of the price: 50 leaves 0, while 49 buys nothing and stays 49.
        Boot(State::BONUS, 1, [&] { Data().TotalCoin = c.coins; });
        ASSERT_EQ(Get<BonusController>(kBonus).GunPrice, 50);
        ASSERT_TRUE(Visible(kOffer + "/Buy"));
        Click(kOffer + "/Buy");
        EXPECT_EQ(Data().TotalCoin, c.bought ? 0 : c.coins);
        EXPECT_EQ(TextAt(kBonus + "/Counters/Coins/Total"), std::to_string(c.bought ? 0 : c.coins));
        EXPECT_EQ(Data().GetCharacter("Character4"), c.bought);
        EXPECT_EQ(Visible(kOffer + "/Buy"), !c.bought);
        EXPECT_EQ(Visible(kOffer + "/Gun"), !c.bought);
        EXPECT_EQ(TextAt(kOffer + "/Purchase_Message"), c.bought ? "Purchase Success" : "");
    }
}

TEST_F(BonusScreenTest, EntryShowsTheCountsAndOffersTheGoldenGunOnlyWhileItIsLocked) {
    Boot(State::BONUS, 1, [&] {
        Data().TotalCoin = 12;
        Data().SpinWheelChance = 3;
    });
    EXPECT_EQ(TextAt(kBonus + "/Counters/Coins/Total"), "12");
    EXPECT_EQ(TextAt(kBonus + "/Counters/Spins/Total"), "3");
    EXPECT_TRUE(Visible(kOffer + "/Buy"));

    Data().TotalCoin = 60;
    Data().SetCharacter("Character4");  // a spin's mystery box, while the screen is up
    Frames(1);
    EXPECT_FALSE(Visible(kOffer + "/Buy")) << "buying it again would take coins for nothing";
    EXPECT_FALSE(Visible(kOffer + "/Gun"));
    // The hidden button cannot be pressed by path, so the handler is called directly to show that
    // it refuses by itself.
    Get<BonusController>(kBonus).OnBuy_GoldenGun_Button_Click();
    EXPECT_EQ(Data().TotalCoin, 60) << "an owned gun is never sold again";

    Enter(State::MAIN_MENU);
    Enter(State::BONUS);
    EXPECT_FALSE(Visible(kOffer + "/Buy"));
}

TEST_F(BonusScreenTest, BackReturnsToWhereTheScreenWasOpened) {
    for (const bool fromMainMenu : {true, false}) {
        SCOPED_TRACE(fromMainMenu);
        Boot(State::BONUS);
        // Where Back leads is decided when it is pressed, so the flag may be set after the screen
        // has opened.
        Data().isSpinMenu = fromMainMenu;
        Click(kBonus + "/Back");
        EXPECT_EQ(Screen(), fromMainMenu ? State::MAIN_MENU : State::CHARACTER_SELECTION);
        EXPECT_FALSE(Visible(kBonus));
    }
}

TEST_F(BonusScreenTest, AVideoWatchedFromTheScreenAddsOneSpin) {
    Boot(State::BONUS);
    Click(kBonus + "/Watch_Video");  // the first press only loads a video
    Seconds(1.5);
    // Still the one spin of a fresh install: a load alone rewards nothing.
    EXPECT_EQ(Data().SpinWheelChance, 1);
    Click(kBonus + "/Watch_Video");
    Seconds(8);  // the video plays to its end
    EXPECT_EQ(Data().SpinWheelChance, 2);
    EXPECT_EQ(TextAt(kBonus + "/Counters/Spins/Total"), "2");
    EXPECT_TRUE(Visible(kBonus + "/Reward_Popup"));
}

TEST_F(BonusScreenTest, PressingWatchVideoAgainWhileItLoadsDoesNotStartTheLoadOver) {
    Boot(State::BONUS);
    Click(kBonus + "/Watch_Video");  // the first press only loads a video, which takes a second
    Seconds(0.6);
    Click(kBonus + "/Watch_Video");  // impatient
    // 1.2 s have now passed since the first press. Had the second press restarted the load, it
    // would end at about 1.6 s, the third press would find no video to play, and the count would
    // stay at 1.
    Seconds(0.6);
    Click(kBonus + "/Watch_Video");  // the first load has answered by now
    Seconds(8);
    EXPECT_EQ(Data().SpinWheelChance, 2);
}

TEST_F(BonusScreenTest, CoinStoreBackLeadsToTheStore) {
    Boot(State::COIN_STORE);
    ASSERT_TRUE(Visible("UGUI Root/Coin_Store_Screen"));
    Click("UGUI Root/Coin_Store_Screen/Back");
    EXPECT_EQ(Screen(), State::STORE);
}

}  // namespace
