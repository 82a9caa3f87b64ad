#pragma once
// Controller of the character and gun selection screen: the list of items (guns) and their display in
// one of three layouts, the item buttons that preview, buy or unlock them, next and previous in the
// one-item layout, and the screen's way on to the level, back and to the bonus screen.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/GUICharacter.h"
#include "game/screens/ScreenName.h"
#include "game/screens/SelectCharacter.h"

class CharacterSelectionController : public engine::Component {
  public:
    using GUICharacter = ::GUICharacter;

    ScreenName screenName = ScreenName::NONE;
    // Stat bars; nothing drives them.
    engine::Ref<engine::Slider> accuracyProgressBar;
    engine::Ref<engine::Slider> demageProgressBar;
    engine::Ref<engine::Slider> fireRateProgressBar;
    engine::Ref<engine::Slider> reloadeProgressBar;
    engine::Ref<engine::Text> buyBulletPrice;
    engine::Ref<engine::Text> labelCharacterPrice;
    // The coin balance (may be absent).
    engine::Ref<engine::Text> textTotalCoin;
    engine::Ref<engine::Text> gernadeInfoText;
    engine::Ref<engine::Text> textTotalGernade;
    engine::Ref<engine::Text> characterName;
    int GernadePrice = 0;
    bool isProgressBar = false;
    std::vector<std::string> strings;
    // The layouts' panels (each may be absent).
    engine::Ref<engine::GameObject> panelSliderScreen;
    engine::Ref<engine::GameObject> panelOneScreen;
    engine::Ref<engine::GameObject> panelButtonScreen;
    // The preview.
    engine::Ref<SelectCharacter> ShowGunOnPlayerHands;
    // The items; an item's number is its position here.
    std::vector<GUICharacter> guiCharacterList;

    // Entering the screen: the always-usable items unlocked, gun 0 previewed and selected, the items
    // drawn, the stored skin applied.
    void Init();
    // Leaving the screen hides every item model.
    void Exit() { HideCharacter(); }
    // Hides every item model.
    void HideCharacter();

    // The item buttons, items 0 to 7: preview a usable item, else buy it (5, 7) or open the bonus
    // screen (4).
    void SelectCharacter1() { SelectItem(0); }
    void SelectCharacter2() { SelectItem(1); }
    void SelectCharacter3() { SelectItem(2); }
    void SelectCharacter4() { SelectItem(3); }
    void SelectCharacter5() { SelectItem(4); }
    void SelectCharacter6() { SelectItem(5); }
    void SelectCharacter7() { SelectItem(6); }
    void SelectCharacter8() { SelectItem(7); }
    // Makes `currentNumber` the current item, and nothing else.
    void onSelectCharacterButtonClick(int currentNumber);
    // The play buttons: start the level when the current item is free or unlocked.
    void OnItemBuyButtonClick() { BuyItem(); }
    void buyBulletButtonClick() { BuyItem(); }
    // Start the level whatever the item.
    void StartGame();
    void OnGunSelectedButton(int gun);
    void OnBackButtonClick();
    // Opens the bonus screen, whose back button then returns here.
    void OnBonusButtonClick();
    // Step through the items in the one-item layout, without wrapping round.
    void OnNextButtonClick();
    void OnPreviousButtonClick();
    // Spends GernadePrice coins on a grenade.
    void OnGernadeBuyButtonClick();
    // The review reward: unlocks the current item.
    void PurchaseSucess();
    // Unlocks item 4.
    void PurchaseSuccess5();
    // Refreshes isunlock of every item that is not free from its flag, without redrawing.
    void SetItemData();
    // Editing: appends a default item, or removes the one at `index`.
    void AddNew();
    void Remove(int index);

    // The item the screen is on.
    int CurrentCharacterNumber() const { return currentCharacterNumber; }

    static void Reflect(engine::TypeBuilder<CharacterSelectionController>& t);

  private:
    GUICharacter* Item(int number, const char* operation);
    void SelectItem(int number);
    void BuyItem();
    void PurchaseWithCoins(int number);
    void SetAllItemData();
    void SetDirectMystryCharacter(int number);
    void SetMystryItemForCharacter(int number);
    void SetValueForButtonScreen();
    void ShowTotalCoin();

    int currentCharacterNumber = 1;
    int PreviousCharacterNumber = 0;
    int CurrentItemData = 0;
};

// Registers the character selection screen's helper components (the preview, the swipe control and
// the button number); the controller itself is registered with the other screens.
void RegisterCharacterSelectionTypes(engine::TypeRegistry& registry);
