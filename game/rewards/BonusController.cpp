/*
 * Runs the bonus screen on top of DataManager, which holds the coins, the spin chances and the
 * unlock flags. The labels are only copies, written on entry and, for the coins, again after a
 * purchase here. Ownership of the gun is not cached: it is read from the store on each call, so an
 * unlock made elsewhere hides the offer at the next Update.
 */
#include "game/rewards/BonusController.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/ads/VedioRewardManager.h"
#include "game/screens/ScreenNavigation.h"
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"

void BonusController::Init() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    if (engine::Text* label = TotalCoin.Get()) label->text = std::to_string(data->TotalCoin.Get());
    if (engine::Text* label = totalSpin.Get()) label->text = std::to_string(data->SpinWheelChance.Get());
    if (engine::Text* label = labelSpinWheelPrize.Get()) label->text.clear();
    ShowGoldenGunOffer();
}

void BonusController::Update() {
    // A spin's mystery box can unlock the gun while the screen is up.
    ShowGoldenGunOffer();
}

// Uses the same flag, item 4, that the wheel's mystery box sets. With no DataManager the gun
// counts as not owned.
bool BonusController::GoldenGunOwned() const {
    const DataManager* data = DataManager::Instance();
    return data && data->GetCharacter(DataManager::CharacterKey(4));
}

void BonusController::ShowGoldenGunOffer() {
    const bool owned = GoldenGunOwned();
    engine::SetActive(buybutton, !owned);
    engine::SetActive(GunSprite, !owned);
}

void BonusController::OnWatch_Vedio_ButtonClick() {
    // The video's reward reaches SpinWheelController::UpdateSpinSound.
    if (VedioRewardManager* videos = VedioRewardManager::Instance()) videos->DisplayRewardedVideo();
}

void BonusController::OnBackButtonClick() {
    DataManager* data = screens::DataOrError();
    // CharacterSelectionController::OnBonusButtonClick clears isSpinMenu before coming here, so
    // that visit goes back there. Without data the target is also the character selection.
    screens::ChangeState(data && data->isSpinMenu ? GameManager::State::MAIN_MENU
                                                  : GameManager::State::CHARACTER_SELECTION);
}

void BonusController::OnBuy_GoldenGun_Button_Click() {
    DataManager* data = screens::DataOrError();
    // Buying the golden gun twice would take the coins and give nothing.
    if (!data || GoldenGunOwned() || data->TotalCoin < GunPrice) return;
    // A balance equal to the price is enough: 500 coins at a price of 500 leave 0.
    data->TotalCoin = data->TotalCoin - GunPrice;
    if (engine::Text* label = TotalCoin.Get()) label->text = std::to_string(data->TotalCoin.Get());
    data->SetCharacter(DataManager::CharacterKey(4));
    // The flag is already set, so the offer disappears now instead of at the next Update.
    ShowGoldenGunOffer();
    if (engine::Text* label = labelSpinWheelPrize.Get()) label->text = "Purchase Success";
}

void BonusController::Reflect(engine::TypeBuilder<BonusController>& t) {
    t.Field("TotalCoin", &BonusController::TotalCoin)
        .Field("totalSpin", &BonusController::totalSpin)
        .Field("labelSpinWheelPrize", &BonusController::labelSpinWheelPrize)
        .Field("buybutton", &BonusController::buybutton)
        .Field("GunSprite", &BonusController::GunSprite)
        .Field("GunPrice", &BonusController::GunPrice)
        .Method("Init", &BonusController::Init)
        .Method("OnWatch_Vedio_ButtonClick", &BonusController::OnWatch_Vedio_ButtonClick)
        .Method("OnBackButtonClick", &BonusController::OnBackButtonClick)
        .Method("OnBuy_GoldenGun_Button_Click", &BonusController::OnBuy_GoldenGun_Button_Click);
}
