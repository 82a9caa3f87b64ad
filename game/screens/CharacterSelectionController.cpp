// The items' state lives in the store's unlock flags; every entry rebuilds isunlock and isItemSelected
// from them in one display pass over the list, which also sets each item's buttons, labels and mystery
// cover. In the one-item layout the pass shows only the selected item's model, and stepping then swaps
// the previous item's model (or cover) for the current one's.
#include "game/screens/CharacterSelectionController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/screens/ButtonScriptNumber.h"
#include "game/screens/ScreenNavigation.h"
#include "game/screens/SwipeCharacterControl.h"
#include "game/screens/TextFlicker.h"
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"

namespace {

using State = GameManager::State;

// Items usable from the start: their flags are stored as set at every entry.
constexpr int kAlwaysUnlocked[] = {0, 1, 2, 3, 6};
// The mystery item, opened by the bonus screen while locked, and the two bought for coins.
constexpr int kMysteryItem = 4;
constexpr int kCoinItemA = 5;
constexpr int kCoinItemB = 7;

// A message on the item's info label, through the TextFlicker it carries.
void Flicker(const GUICharacter& item, const char* message) {
    // An item with no info label, or whose label carries no TextFlicker, shows no message; the
    // action that asked for it goes on.
    engine::Text* label = item.textItemInfo.Get();
    TextFlicker* flicker = label ? label->gameObject().GetComponent<TextFlicker>() : nullptr;
    if (flicker) flicker->StartBlinking(message);
}

}  // namespace

// The bounds check for item numbers that come from buttons or stored state; `operation` is used
// only in the error line. The pointer leads into guiCharacterList, so it must not be kept across
// AddNew or Remove, which can move the elements.
GUICharacter* CharacterSelectionController::Item(int number, const char* operation) {
    if (number >= 0 && number < static_cast<int>(guiCharacterList.size())) return &guiCharacterList[number];
    engine::Log::Error("{}: {} has no item {} (the list has {})", gameObject().Path(), operation, number,
                       guiCharacterList.size());
    return nullptr;
}

// The order matters. The free-from-the-start flags are stored first, so the display pass reads
// them as unlocked, and the stored selection is given to the preview before it is reset. With 3
// stored, the preview gets 3, then SelectedItem becomes 0 and the pass makes item 0 the current
// one.
void CharacterSelectionController::Init() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    for (int item : kAlwaysUnlocked) data->SetCharacter(DataManager::CharacterKey(item));
    currentCharacterNumber = data->SelectedItem;
    SelectCharacter* preview = ShowGunOnPlayerHands.Get();
    if (preview) preview->OnGunButtonClick(currentCharacterNumber);
    CurrentItemData = 0;
    data->SelectedItem = 0;
    SetAllItemData();
    // Runs after the pass, when SelectedItem has already been set back to 0.
    if (preview) preview->DisplaySelectedCharacter();
}

// Copies the unlock flags into the list and sets each item's widgets to match. It can be run again
// at any time, since it works from the store and the items' own settings and changes nothing in
// the store.
void CharacterSelectionController::SetAllItemData() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    ShowTotalCoin();
    // With NONE the three panels stay as they were; otherwise the panel of the chosen layout is
    // shown and the other two are hidden.
    if (screenName != ScreenName::NONE) {
        engine::SetActive(panelSliderScreen, screenName == ScreenName::SLIDER_SCREEN);
        engine::SetActive(panelButtonScreen, screenName == ScreenName::BUTTON_SCREEN);
        engine::SetActive(panelOneScreen, screenName == ScreenName::ONE_SCREEN);
    }
    const bool buttonScreen = screenName == ScreenName::BUTTON_SCREEN;
    const int selected = data->SelectedItem;
    for (int n = 0; n < static_cast<int>(guiCharacterList.size()); ++n) {
        CurrentItemData = n;
        GUICharacter& item = guiCharacterList[n];
        // A free item never has its flag read, so its isunlock says nothing about whether it can
        // be used. That is why the usability tests below ask for isunlock or isFree.
        if (!item.isFree) {
            item.isunlock = data->GetCharacter(DataManager::CharacterKey(n));
            engine::Log::Debug("{} unlocked: {}", DataManager::CharacterKey(n), item.isunlock);
            if (item.isMystricDisableItem && !buttonScreen) SetMystryItemForCharacter(n);
        }
        // A stored selection outside the list matches no item: none is marked selected and
        // currentCharacterNumber keeps its value.
        if (n == selected) {
            item.isItemSelected = true;
            currentCharacterNumber = n;
            if (buttonScreen) {
                // While the selected mystery item is locked, its cover takes the place of its
                // model.
                const bool cover = item.isMystricDisableItem && !item.isunlock;
                engine::SetActive(item.charaterGameObject, !cover);
                if (item.isMystricDisableItem) engine::SetActive(item.MystryUiSprite, cover);
            }
        } else {
            item.isItemSelected = false;
            if (buttonScreen) engine::SetActive(item.charaterGameObject, false);
        }
        if (item.ReviewSprite)
            engine::SetActive(item.ReviewSprite, item.isplaceReview && !item.isunlock && !item.isFree);
        // The first buy button and the coin picture belong to an item still to be bought, the
        // second button to a usable one, so exactly one of the two buttons is on. Items without a
        // second button only have the coin picture hidden.
        if (item.isSecodBuyButton) {
            const bool usable = item.isunlock || item.isFree;
            engine::SetActive(item.firstBuyButton, !usable);
            engine::SetActive(item.SecondBuyButton, usable);
            engine::SetActive(item.CoinSprite, !usable);
        } else {
            engine::SetActive(item.CoinSprite, false);
        }
        // Name and price are written only for items that ask for it; other labels keep the text
        // they had.
        if (item.isDisplayName) {
            if (engine::Text* label = item.textItemName.Get()) label->text = item.CharacterName;
        }
        if (item.isDisplayPrice) {
            if (engine::Text* label = item.textItemPrice.Get())
                label->text = std::to_string(item.characterPrice);
        }
        // Empties the label that purchase messages go to.
        if (item.isItemInfo) {
            if (engine::Text* label = item.textItemInfo.Get()) label->text.clear();
        }
        SetDirectMystryCharacter(n);
    }
    // After a full pass this equals the number of items; during the pass it is the index being set
    // up.
    CurrentItemData = static_cast<int>(guiCharacterList.size());
}

// Swaps a mystery item between cover and model, and leaves other items alone. The index is not
// checked here: callers pass a loop index or one that Item has accepted. Unlike
// SetMystryItemForCharacter, it also uncovers a free item.
void CharacterSelectionController::SetDirectMystryCharacter(int number) {
    GUICharacter& item = guiCharacterList[number];
    if (!item.isMystricDisableItem) return;
    if (item.isunlock || item.isFree) {
        engine::SetActive(item.MystryUiSprite, false);
        engine::SetActive(item.charaterGameObject, true);
        return;
    }
    engine::SetActive(item.MystryUiSprite, true);
    engine::SetActive(item.charaterGameObject, false);
    engine::Log::Debug("mystry Disable ");
}

// Looks at isunlock alone, which is enough because the display pass calls it only for items that
// are not free, right after reading their flag.
void CharacterSelectionController::SetMystryItemForCharacter(int number) {
    GUICharacter& item = guiCharacterList[number];
    engine::SetActive(item.MystryUiSprite, !item.isunlock);
    engine::SetActive(item.charaterGameObject, item.isunlock);
}

// An item without a model is logged with its index and skipped, so the remaining models are still
// hidden.
void CharacterSelectionController::HideCharacter() {
    for (std::size_t n = 0; n < guiCharacterList.size(); ++n) {
        engine::GameObject* model = guiCharacterList[n].charaterGameObject.Get();
        if (!model) {
            engine::Log::Error("Please Add Character at Index :   {}", n);
            continue;
        }
        model->SetActive(false);
    }
}

// The press on an item's button: a usable item is previewed, a locked one leads to the way of
// getting it. `number` counts from 0 while the name in the error line counts from 1, so item 4 is
// reported as SelectCharacter5.
void CharacterSelectionController::SelectItem(int number) {
    const std::string operation = "SelectCharacter" + std::to_string(number + 1);
    GUICharacter* item = Item(number, operation.c_str());
    if (!item) return;
    engine::Log::Debug("Hello button is Pressed");
    // Set for locked items too, so BuyItem and PurchaseSucess act on the item pressed last.
    currentCharacterNumber = number;
    if (item->isFree || item->isunlock) {
        if (SelectCharacter* preview = ShowGunOnPlayerHands.Get()) preview->OnGunButtonClick(number);
        return;
    }
    // Only locked items get here. The mystery item opens the bonus screen, items 5 and 7 are paid
    // for in coins, and a locked item with another number merely becomes the current one.
    if (number == kMysteryItem) {
        OnBonusButtonClick();
    } else if (number == kCoinItemA || number == kCoinItemB) {
        PurchaseWithCoins(number);
    }
}

// Expects a valid index of an item that is still locked; SelectItem checks both, and nothing here
// checks them again.
void CharacterSelectionController::PurchaseWithCoins(int number) {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    GUICharacter& item = guiCharacterList[number];
    // Having exactly the price is enough: 300 coins for an item at 300 leave 0. With fewer,
    // nothing is changed and only the message appears.
    if (data->TotalCoin < item.characterPrice) {
        Flicker(item, "No More Coins");
        return;
    }
    data->TotalCoin = data->TotalCoin - item.characterPrice;
    ShowTotalCoin();
    data->SetCharacter(DataManager::CharacterKey(number));
    // The list's copy must change together with the stored flag. SelectItem decides by this copy,
    // so without it the next press would charge for the item a second time.
    item.isunlock = true;
    // Bought, not yet selected: the next press previews it.
    engine::SetActive(item.firstBuyButton, false);
    engine::SetActive(item.SecondBuyButton, true);
    engine::SetActive(item.CoinSprite, false);
    Flicker(item, "Purchase Success");
    engine::Log::Debug("5 Number Character Purchase ");
}

// Changes only the current item; no preview is updated and no screen is left. A number outside the
// list is logged and ignored.
void CharacterSelectionController::onSelectCharacterButtonClick(int currentNumber) {
    if (Item(currentNumber, "onSelectCharacterButtonClick")) currentCharacterNumber = currentNumber;
}

// Takes no coins: it starts loading when the current item is usable and otherwise stays on this
// screen. Coin purchases happen in SelectItem.
void CharacterSelectionController::BuyItem() {
    GUICharacter* item = Item(currentCharacterNumber, "OnItemBuyButtonClick");
    if (!item) return;
    engine::Log::Debug("Buy Character ");
    if (item->isFree || item->isunlock) screens::ChangeState(State::LOADING);
}

void CharacterSelectionController::StartGame() {
    screens::ChangeState(State::LOADING);
}

// The gun number is ignored; the effect is the same as StartGame.
void CharacterSelectionController::OnGunSelectedButton(int /*gun*/) {
    screens::ChangeState(State::LOADING);
}

void CharacterSelectionController::OnBackButtonClick() {
    screens::ChangeState(State::LEVEL_SELECTION);
}

void CharacterSelectionController::OnBonusButtonClick() {
    // Tells the bonus screen where it was opened from: with the flag false, its back button
    // returns here instead of to the main menu. The screen changes even when there is no data to
    // mark.
    if (DataManager* data = screens::DataOrError()) data->isSpinMenu = false;
    screens::ChangeState(State::BONUS);
}

void CharacterSelectionController::OnNextButtonClick() {
    // Stops at the last item: with 8 items, index 7 goes no further. The size is cast to int
    // before the subtraction, so an empty list gives -1 and returns here instead of wrapping to a
    // huge unsigned number.
    if (currentCharacterNumber >= static_cast<int>(guiCharacterList.size()) - 1) return;
    // Must be saved before the step, because SetValueForButtonScreen hides the item at this index.
    PreviousCharacterNumber = currentCharacterNumber;
    ++currentCharacterNumber;
    SetValueForButtonScreen();
}

void CharacterSelectionController::OnPreviousButtonClick() {
    // Item 0 is the first, so stepping back from it does nothing and the list does not wrap
    // around.
    if (currentCharacterNumber <= 0) return;
    PreviousCharacterNumber = currentCharacterNumber;
    --currentCharacterNumber;
    SetValueForButtonScreen();
}

// Hides what the previous item had on show, then shows the current one. Stepping from 3 to a
// locked mystery item 4 hides model 3 and shows cover 4; the next step hides cover 4 and shows
// model 5. Both step handlers set the two indexes before calling this.
void CharacterSelectionController::SetValueForButtonScreen() {
    // An empty list has nothing to swap, and returning here avoids two error lines from Item.
    if (guiCharacterList.empty()) return;
    if (GUICharacter* previous = Item(PreviousCharacterNumber, "SetValueForButtonScreen")) {
        // A locked mystery item was represented by its cover, so the cover is what has to go; for
        // other items it is the model.
        if (previous->isMystricDisableItem && !previous->isunlock) {
            engine::SetActive(previous->MystryUiSprite, false);
        } else {
            engine::SetActive(previous->charaterGameObject, false);
        }
    }
    GUICharacter* current = Item(currentCharacterNumber, "SetValueForButtonScreen");
    if (!current) return;
    if (current->isMystricDisableItem && !current->isunlock) {
        engine::SetActive(current->charaterGameObject, false);
        engine::SetActive(current->MystryUiSprite, true);
        return;
    }
    engine::SetActive(current->charaterGameObject, true);
    // Also clears the cover of a mystery item that has been unlocked since it was last shown.
    engine::SetActive(current->MystryUiSprite, false);
}

void CharacterSelectionController::OnGernadeBuyButtonClick() {
    DataManager* data = screens::DataOrError();
    if (!data || data->TotalCoin < GernadePrice) return;
    data->TotalCoin = data->TotalCoin - GernadePrice;
    ShowTotalCoin();
}

// Unlocks the current item in the store and in the list without touching the coin balance. Both
// lookups are checked before the first write, so a missing store or an index outside the list
// changes neither.
void CharacterSelectionController::PurchaseSucess() {
    DataManager* data = screens::DataOrError();
    GUICharacter* item = Item(currentCharacterNumber, "PurchaseSucess");
    if (!data || !item) return;
    data->SetCharacter(DataManager::CharacterKey(currentCharacterNumber));
    item->isunlock = true;
    if (item->isplaceReview) engine::SetActive(item->ReviewSprite, false);
}

// Unlocks the mystery item whatever the current item is, and takes no coins.
void CharacterSelectionController::PurchaseSuccess5() {
    DataManager* data = screens::DataOrError();
    GUICharacter* item = Item(kMysteryItem, "PurchaseSuccess5");
    if (!data || !item) return;
    data->SetCharacter(DataManager::CharacterKey(kMysteryItem));
    // Has to come before the next call, which reads isunlock to decide between cover and model.
    item->isunlock = true;
    SetDirectMystryCharacter(kMysteryItem);
    engine::Log::Debug("4 Number Character unlock ");
}

// Refreshes only the list's unlock flags from the store; no button, label or model changes until
// something draws them again. Free items are left out, as in the display pass.
void CharacterSelectionController::SetItemData() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    for (std::size_t n = 0; n < guiCharacterList.size(); ++n) {
        GUICharacter& item = guiCharacterList[n];
        if (!item.isFree) item.isunlock = data->GetCharacter(DataManager::CharacterKey(static_cast<int>(n)));
    }
}

// The new item goes to the end, so existing items keep their indexes, and with them the store keys
// built from those indexes.
void CharacterSelectionController::AddNew() {
    guiCharacterList.emplace_back();
}

// Later items move down by one and are then looked up under the key of their new index: after
// Remove(2), the former item 3 is item 2 and uses CharacterKey(2). A bad index is logged and
// removes nothing.
void CharacterSelectionController::Remove(int index) {
    if (Item(index, "Remove")) guiCharacterList.erase(guiCharacterList.begin() + index);
}

// Called after each change of the balance made on this screen, since the label does not follow the
// store by itself. Without data or a label it does nothing.
void CharacterSelectionController::ShowTotalCoin() {
    DataManager* data = DataManager::Instance();
    engine::Text* label = textTotalCoin.Get();
    if (data && label) label->text = std::to_string(data->TotalCoin.Get());
}

void CharacterSelectionController::Reflect(engine::TypeBuilder<CharacterSelectionController>& t) {
    using C = CharacterSelectionController;
    t.Field("screenName", &C::screenName)
        .Field("accuracyProgressBar", &C::accuracyProgressBar)
        .Field("demageProgressBar", &C::demageProgressBar)
        .Field("fireRateProgressBar", &C::fireRateProgressBar)
        .Field("reloadeProgressBar", &C::reloadeProgressBar)
        .Field("buyBulletPrice", &C::buyBulletPrice)
        .Field("labelCharacterPrice", &C::labelCharacterPrice)
        .Field("textTotalCoin", &C::textTotalCoin)
        .Field("gernadeInfoText", &C::gernadeInfoText)
        .Field("textTotalGernade", &C::textTotalGernade)
        .Field("characterName", &C::characterName)
        .Field("GernadePrice", &C::GernadePrice)
        .Field("isProgressBar", &C::isProgressBar)
        .Field("strings", &C::strings)
        .Field("panelSliderScreen", &C::panelSliderScreen)
        .Field("panelOneScreen", &C::panelOneScreen)
        .Field("panelButtonScreen", &C::panelButtonScreen)
        .Field("ShowGunOnPlayerHands", &C::ShowGunOnPlayerHands)
        .Field("guiCharacterList", &C::guiCharacterList)
        .Method("Init", &C::Init)
        .Method("Exit", &C::Exit)
        .Method("HideCharacter", &C::HideCharacter)
        .Method("SelectCharacter1", &C::SelectCharacter1)
        .Method("SelectCharacter2", &C::SelectCharacter2)
        .Method("SelectCharacter3", &C::SelectCharacter3)
        .Method("SelectCharacter4", &C::SelectCharacter4)
        .Method("SelectCharacter5", &C::SelectCharacter5)
        .Method("SelectCharacter6", &C::SelectCharacter6)
        .Method("SelectCharacter7", &C::SelectCharacter7)
        .Method("SelectCharacter8", &C::SelectCharacter8)
        .Method("onSelectCharacterButtonClick", &C::onSelectCharacterButtonClick)
        .Method("OnItemBuyButtonClick", &C::OnItemBuyButtonClick)
        .Method("buyBulletButtonClick", &C::buyBulletButtonClick)
        .Method("StartGame", &C::StartGame)
        .Method("OnGunSelectedButton", &C::OnGunSelectedButton)
        .Method("OnBackButtonClick", &C::OnBackButtonClick)
        .Method("OnBonusButtonClick", &C::OnBonusButtonClick)
        .Method("OnNextButtonClick", &C::OnNextButtonClick)
        .Method("OnPreviousButtonClick", &C::OnPreviousButtonClick)
        .Method("OnGernadeBuyButtonClick", &C::OnGernadeBuyButtonClick)
        .Method("PurchaseSucess", &C::PurchaseSucess)
        .Method("PurchaseSuccess5", &C::PurchaseSuccess5)
        .Method("SetItemData", &C::SetItemData)
        .Method("AddNew", &C::AddNew)
        .Method("Remove", &C::Remove);
}

// Covers the helper components of this screen; the controller's own type is not among them.
void RegisterCharacterSelectionTypes(engine::TypeRegistry& registry) {
    registry.Component<SelectCharacter>("SelectCharacter");
    registry.Component<SwipeCharacterControl>("SwipeCharacterControl");
    registry.Component<ButtonScriptNumber>("ButtonScriptNumber");
}
