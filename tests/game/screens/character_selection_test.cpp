/*
 * Checks how the character selection screen offers, sells and equips guns and skins, and how its
 * preview follows. Boot opens a screen, optionally after a callback has prepared the saved data.
 * Input then goes through clicks on the scene's buttons or straight to the controllers' handlers.
 * The results are read from the saved data, the item cards, the guns active on the preview's hands
 * and the texture of its material. The card being viewed and the gun being held are separate
 * states: stepping changes the first, equipping the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/Animator.h"
#include "engine/media/Resources.h"
#include "engine/media/Texture.h"
#include "engine/ui/Image.h"
#include "game/rewards/MenuPanelsFixture.h"
#include "game/screens/CharacterSelectionController.h"
#include "game/screens/SelectCharacter.h"

namespace {

const std::string kScreen = "UGUI Root/Character_Selection_Screen";
const std::string kItems = kScreen + "/Button_Screen/Items";
const std::string kPreview = kScreen + "/Preview";
const std::string kCoins = kScreen + "/Coins/Total";

std::string Item(int n) {
    return kItems + "/Item_" + std::to_string(n);
}
std::string Gun(int n) {
    return kPreview + "/Character/Hands/Gun_" + std::to_string(n);
}

// The item buttons by item number.
using ItemButton = void (CharacterSelectionController::*)();
// Entry n holds the handler numbered n + 1, so Press(0) calls SelectCharacter1. The order must
// stay in step with the item numbers.
constexpr ItemButton kItemButtons[] = {
    &CharacterSelectionController::SelectCharacter1, &CharacterSelectionController::SelectCharacter2,
    &CharacterSelectionController::SelectCharacter3, &CharacterSelectionController::SelectCharacter4,
    &CharacterSelectionController::SelectCharacter5, &CharacterSelectionController::SelectCharacter6,
    &CharacterSelectionController::SelectCharacter7, &CharacterSelectionController::SelectCharacter8,
};

class CharacterSelectionTest : public rewardstest::MenuPanels {
  protected:
    // One test installs a listener that captures a local vector by reference. This body runs
    // before the base class destructor, so lines logged there no longer reach that listener.
    ~CharacterSelectionTest() override { engine::Log::SetListener(nullptr); }

    CharacterSelectionController& Controller() { return Get<CharacterSelectionController>(kScreen); }
    SelectCharacter& Preview() { return Get<SelectCharacter>(kPreview); }
    // Calls the handler without going through the scene's button, so an item can be pressed while
    // another card is on top. The index is not checked and must be 0 to 7.
    void Press(int item) { (Controller().*kItemButtons[item])(); }

    // The guns shown on the preview's hands.
    std::vector<int> GunsShown() {
        // Filled in ascending order, so results can be compared with a literal list such as 0, 3.
        std::vector<int> shown;
        for (int n = 0; n < 8; ++n) {
            if (Object(Gun(n)).activeSelf()) shown.push_back(n);
        }
        return shown;
    }
    // What the player sees of the item cards: the last one drawn (a later sibling covers the earlier).
    std::string TopCard() {
        // Each active child overwrites the one before, so the name left at the end belongs to the
        // last active sibling. The result is empty when no card is active.
        std::string top;
        for (const auto& child : Object(kItems).children()) {
            if (child->activeSelf()) top = child->name();
        }
        return top;
    }
    std::vector<std::uint8_t> SkinPixels(int skin) {
        // Skins are compared by pixel content, so it does not matter whether the material shares
        // the loaded texture object. The numbered texture must exist, as the loaded pointer is
        // used unchecked.
        return engine::Resources::Load<engine::Texture>("Character/CTexture" + std::to_string(skin))
            ->pixels();
    }
    std::vector<std::uint8_t> MaterialPixels() {
        // A material without a texture yields an empty list, which turns into a failed comparison
        // instead of a null access.
        const auto& texture = Preview().characterMat->mainTexture;
        return texture ? texture->pixels() : std::vector<std::uint8_t>{};
    }
};

TEST_F(CharacterSelectionTest, FreshInstallOffersTheStartingGunsWithGunZeroSelectedAndSkinOne) {
    Boot(State::CHARACTER_SELECTION);
    for (int n = 0; n < 8; ++n) {
        // Items 4, 5 and 7 start locked: 4 comes from the mystery box, 5 and 7 are sold for coins.
        // The saved data and the screen's own list must agree on this.
        const bool usable = n == 0 || n == 1 || n == 2 || n == 3 || n == 6;
        EXPECT_EQ(Data().GetCharacter("Character" + std::to_string(n)), usable) << "item " << n;
        EXPECT_EQ(Controller().guiCharacterList[n].isunlock, usable) << "item " << n;
    }
    EXPECT_EQ(Data().SelectedItem, 0);
    EXPECT_EQ(Controller().CurrentCharacterNumber(), 0);
    EXPECT_TRUE(Controller().guiCharacterList[0].isItemSelected);
    EXPECT_EQ(TopCard(), "Item_0");
    EXPECT_EQ(TextAt(Item(0) + "/Name"), "PISTOL");
    EXPECT_EQ(TextAt(Item(5) + "/Buy/Price"), "25");
    EXPECT_EQ(TextAt(kCoins), "1");
    EXPECT_EQ(GunsShown(), (std::vector<int>{0}));
    EXPECT_EQ(Data().CurrentSelectCharacter, 1);
    EXPECT_EQ(MaterialPixels(), SkinPixels(1));

    // A usable item's button puts its gun on the hands; the locked coin items cannot be afforded.
    for (int n : {1, 2, 3, 6, 0}) {
        Press(n);
        EXPECT_EQ(GunsShown(), (std::vector<int>{n}));
        EXPECT_EQ(Preview().selectedGun, n);
    }
    Press(5);
    EXPECT_EQ(TextAt(Item(5) + "/Info"), "No More Coins");
    EXPECT_EQ(GunsShown(), (std::vector<int>{0}));
    EXPECT_EQ(Data().TotalCoin, 1);
}

TEST_F(CharacterSelectionTest, CoinItemsSellAtTheExactPriceAndNotOneCoinShort) {
    for (const int item : {5, 7}) {
        const int price = item == 5 ? 25 : 60;
        SCOPED_TRACE("item " + std::to_string(item));
        // One coin below the price, 24 for item 5 and 59 for item 7, is the largest balance that
        // must be refused.
        Boot(State::CHARACTER_SELECTION, 1, [&] { Data().TotalCoin = price - 1; });
        ASSERT_EQ(Controller().guiCharacterList[item].characterPrice, price);
        // The screen opens on card 0, so the number of steps equals the item number.
        for (int i = 0; i < item; ++i) Click(kScreen + "/Button_Screen/Next");
        ASSERT_EQ(TopCard(), "Item_" + std::to_string(item));
        Click(Item(item) + "/Buy");
        EXPECT_EQ(Data().TotalCoin, price - 1);
        EXPECT_FALSE(Data().GetCharacter("Character" + std::to_string(item)));
        EXPECT_EQ(TextAt(Item(item) + "/Info"), "No More Coins");
        Seconds(6);  // the message's blink ends

        // With exactly the price in hand, a balance of 0 afterwards proves both that the price is
        // enough and that all of it is taken.
        Data().TotalCoin = price;
        Click(Item(item) + "/Buy");
        EXPECT_EQ(Data().TotalCoin, 0);
        EXPECT_EQ(TextAt(kCoins), "0");
        EXPECT_TRUE(Data().GetCharacter("Character" + std::to_string(item)));
        EXPECT_TRUE(Controller().guiCharacterList[item].isunlock);
        EXPECT_FALSE(Visible(Item(item) + "/Buy"));
        EXPECT_EQ(TextAt(Item(item) + "/Info"), "Purchase Success");
        EXPECT_EQ(GunsShown(), (std::vector<int>{0})) << "buying does not select the gun";
        Click(Item(item) + "/Equip");
        EXPECT_EQ(GunsShown(), (std::vector<int>{item}));
        EXPECT_EQ(Data().TotalCoin, 0) << "the second press only selects";
    }
}

// The first affordable press buys the skin and the second puts it on. The purchase is kept in the
// field whose name ends in 2, although the skin is number 3.
TEST_F(CharacterSelectionTest, SkinThreeCostsFifteenCoinsOnceAndIsWornOnTheNextPress) {
    Boot(State::CHARACTER_SELECTION, 1, [&] { Data().TotalCoin = 14; });
    const std::string skin3 = kPreview + "/Skin_3";
    Click(skin3);
    EXPECT_EQ(TextAt(kPreview + "/Skin_Message"), "No More\n Coins");
    EXPECT_EQ(Data().TotalCoin, 14);
    EXPECT_EQ(Data().IsCharacterSkinPurchased2, 0);
    Seconds(6);

    Data().TotalCoin = 15;
    Click(skin3);
    EXPECT_EQ(Data().TotalCoin, 0);
    EXPECT_EQ(TextAt(kCoins), "0");
    EXPECT_EQ(Data().IsCharacterSkinPurchased2, 1);
    EXPECT_EQ(TextAt(kPreview + "/Skin_Message"), "Unlocked");
    EXPECT_FALSE(Visible(skin3 + "/Cost"));
    // With the price gone, the label moves to the centre position of the button.
    EXPECT_EQ(Object(skin3 + "/Label").rect()->anchoredPosition, (engine::Vector2{0, 0}));
    EXPECT_EQ(Data().CurrentSelectCharacter, 1) << "bought, not yet worn";
    EXPECT_EQ(MaterialPixels(), SkinPixels(1));

    Click(skin3);
    EXPECT_EQ(Data().CurrentSelectCharacter, 3);
    EXPECT_EQ(MaterialPixels(), SkinPixels(3));
    // The preview's image has to change together with the material, as each refers to a texture of
    // its own.
    EXPECT_EQ(Get<engine::Image>(kPreview + "/Character").sprite->texture()->pixels(), SkinPixels(3));
    EXPECT_EQ(Data().TotalCoin, 0);

    // Skin 2 goes on at the first press with a balance of 0, so it needs no purchase.
    Click(kPreview + "/Skin_2");
    EXPECT_EQ(Data().CurrentSelectCharacter, 2);
    EXPECT_EQ(MaterialPixels(), SkinPixels(2));
}

TEST_F(CharacterSelectionTest, ABoughtSkinThreeShowsNoPriceFromThePreviewsFirstFrame) {
    Boot(State::CHARACTER_SELECTION, 1, [&] {
        Data().IsCharacterSkinPurchased2 = 1;
        Data().CurrentSelectCharacter = 3;
    });
    // The callback stored the skin as bought and worn before the screen opened. A single frame
    // must be enough for the price to disappear.
    Frames(1);
    EXPECT_FALSE(Visible(kPreview + "/Skin_3/Cost"));
    EXPECT_EQ(Object(kPreview + "/Skin_3/Label").rect()->anchoredPosition, (engine::Vector2{0, 0}));
    EXPECT_EQ(MaterialPixels(), SkinPixels(3)) << "entry applies the stored skin";
}

TEST_F(CharacterSelectionTest, LockedItemFourOpensTheBonusScreenWhoseBackComesHere) {
    // The flag is raised beforehand so that the check below shows the cover's button clearing it,
    // not just a default value.
    Boot(State::CHARACTER_SELECTION, 1, [&] { Data().isSpinMenu = true; });
    for (int i = 0; i < 4; ++i) Click(kScreen + "/Button_Screen/Next");
    EXPECT_EQ(TopCard(), "Mystery_Cover");
    Click(kItems + "/Mystery_Cover/Open_Bonus");
    EXPECT_EQ(Screen(), State::BONUS);
    EXPECT_FALSE(Data().isSpinMenu);
    EXPECT_FALSE(Visible(kScreen));

    Frames(1);
    Click("UGUI Root/Bonus_Screen/Back");
    EXPECT_EQ(Screen(), State::CHARACTER_SELECTION);
    // The screen was left on item 4, but entering it again starts from card 0.
    EXPECT_EQ(Controller().CurrentCharacterNumber(), 0);
    EXPECT_EQ(TopCard(), "Item_0");
}

// Walks past both ends of the list: Previous on card 0 and Next on card 7 must leave the card
// where it is.
TEST_F(CharacterSelectionTest, StepsThroughTheItemsOneAtATimeWithoutWrapping) {
    Boot(State::CHARACTER_SELECTION);
    const std::string next = kScreen + "/Button_Screen/Next";
    const std::string previous = kScreen + "/Button_Screen/Previous";
    Click(previous);
    EXPECT_EQ(Controller().CurrentCharacterNumber(), 0);
    EXPECT_EQ(TopCard(), "Item_0");

    for (int n = 1; n < 8; ++n) {
        Click(next);
        EXPECT_EQ(Controller().CurrentCharacterNumber(), n);
        // While item 4 is locked, its place in the row is taken by the cover.
        EXPECT_EQ(TopCard(), n == 4 ? "Mystery_Cover" : "Item_" + std::to_string(n));
        EXPECT_FALSE(Object(Item(n - 1)).activeSelf());
    }
    Click(next);
    EXPECT_EQ(Controller().CurrentCharacterNumber(), 7);
    EXPECT_EQ(TopCard(), "Item_7");
    EXPECT_EQ(Data().SelectedItem, 0);
    EXPECT_EQ(GunsShown(), (std::vector<int>{0})) << "stepping leaves the preview alone";

    // Once item 4 is unlocked the next visit shows its gun instead of the cover, from either side.
    Data().SetCharacter("Character4");
    Enter(State::LEVEL_SELECTION);
    Enter(State::CHARACTER_SELECTION);
    EXPECT_EQ(TopCard(), "Item_0") << "the unlocked item 4 lies beneath the current card";
    for (int i = 0; i < 4; ++i) Click(next);
    EXPECT_EQ(TopCard(), "Item_4");
    EXPECT_FALSE(Object(kItems + "/Mystery_Cover").activeSelf());
    // Going on to item 5 and back reaches item 4 from its other side, where the cover must not
    // return either.
    Click(next);
    Click(previous);
    EXPECT_EQ(TopCard(), "Item_4");
}

// Gun 0 stays equipped throughout, because stepping does not select. Play is still refused on card
// 5 and accepted on card 6, so it goes by the card in view.
TEST_F(CharacterSelectionTest, PlayStartsTheLevelOnlyWithAUsableItem) {
    Boot(State::CHARACTER_SELECTION);
    for (int i = 0; i < 5; ++i) Click(kScreen + "/Button_Screen/Next");
    ASSERT_EQ(Controller().CurrentCharacterNumber(), 5);
    Click(kScreen + "/Play");
    EXPECT_EQ(Screen(), State::CHARACTER_SELECTION) << "item 5 is still locked";
    Click(kScreen + "/Button_Screen/Next");
    Click(kScreen + "/Play");
    EXPECT_EQ(Screen(), State::LOADING);
}

TEST_F(CharacterSelectionTest, OnTheFirstOpeningTheGunSwitchHidesNoOtherGun) {
    // The screen has not been open yet: the preview has not had its first frame.
    Boot(State::BONUS, 1, [&] { Object(Gun(3)).SetActive(true); });
    Enter(State::CHARACTER_SELECTION);
    // The preview's gun list is empty until its first frame, so a switch before then has no guns
    // to hide. Gun 3, switched on before the screen opens, is the witness that stays visible.
    EXPECT_EQ(Preview().GetTotalGunInList(), 0);
    EXPECT_EQ(GunsShown(), (std::vector<int>{0, 3}));
    Frames(1);
    EXPECT_EQ(Preview().GetTotalGunInList(), 8);
    EXPECT_EQ(GunsShown(), (std::vector<int>{0, 3})) << "the preview's own first switch still hides nothing";
    Press(1);
    // With the list filled, a switch hides every other gun, including the witness.
    EXPECT_EQ(GunsShown(), (std::vector<int>{1}));
}

TEST_F(CharacterSelectionTest, GunTypeIsZeroForHandgunsAndOneForLongGuns) {
    Boot(State::CHARACTER_SELECTION);
    Frames(1);
    auto& animator = Get<engine::Animator>(kPreview + "/Character");
    // Indexed by gun number: 0, 1 and 5 are handguns, the rest long guns.
    const int gunType[] = {0, 0, 1, 1, 1, 0, 1, 1};
    for (int n = 0; n < 8; ++n) {
        // Calling the preview directly also reaches the guns that are still locked.
        Preview().OnGunButtonClick(n);
        EXPECT_EQ(animator.GetInteger("GunType"), gunType[n]) << "gun " << n;
        EXPECT_FALSE(animator.GetBool("isIdle"));
    }
    // -1 is a valid request for empty hands, not an index error. Gun 7 was held last, so the type
    // remains 1.
    Preview().OnGunButtonClick(-1);
    EXPECT_TRUE(animator.GetBool("isIdle"));
    EXPECT_TRUE(GunsShown().empty());
    EXPECT_EQ(animator.GetInteger("GunType"), 1) << "no gun leaves the last pose's type";
}

TEST_F(CharacterSelectionTest, IndicesOutsideTheListsAreIgnoredWithAnErrorLine) {
    Boot(State::CHARACTER_SELECTION);
    Frames(1);
    std::vector<std::string> errors;
    // Keeps a copy of each error line only, so messages of other levels cannot disturb the count.
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    Controller().onSelectCharacterButtonClick(8);
    Controller().onSelectCharacterButtonClick(-1);
    Controller().Remove(8);
    Preview().OnGunButtonClick(8);
    Preview().OnCharacterButtonClick(4);
    // Five bad calls must give five lines. The checks that follow show that none of them changed
    // the card, the list, the gun or the skin.
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_EQ(Controller().CurrentCharacterNumber(), 0);
    EXPECT_EQ(Controller().guiCharacterList.size(), 8u);
    EXPECT_EQ(Preview().selectedGun, 0);
    EXPECT_EQ(GunsShown(), (std::vector<int>{0}));
    EXPECT_EQ(Data().CurrentSelectCharacter, 1);

    // A valid index afterwards still works, so the rejected calls did not leave the screen stuck.
    Controller().onSelectCharacterButtonClick(6);
    EXPECT_EQ(Controller().CurrentCharacterNumber(), 6);
}

}  // namespace
