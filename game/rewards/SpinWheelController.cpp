/*
 * Turns wheel sectors into a pending coin amount and pays it into the stored balance.
 * CheckForPrize only records WinPrize and EarnPrize reads it later, so they must be called in that
 * order, as the end of a spin does. An amount of -1 sends the pay-out to the mystery box instead.
 * Coins and chances live in DataManager, and the labels are rewritten from there.
 */
#include "game/rewards/SpinWheelController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenNavigation.h"
#include "game/screens/TextFlicker.h"
#include "game/shell/DataManager.h"

SpinWheelController* SpinWheelController::Instance() {
    if (SpinWheelController* registered = _instance.Get()) return registered;
    // A controller found by searching is not stored; only Awake registers one, so until then each
    // call searches again. Without a current runtime the result is nullptr.
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? runtime->Scenes().FindObjectOfType<SpinWheelController>(true) : nullptr;
}

void SpinWheelController::Awake() {
    SpinWheelController* registered = _instance.Get();
    // A duplicate takes its whole game object with it and returns before it can replace the
    // registered controller.
    if (registered && registered != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

// The alpha climbs from 0 to 1.5 and falls back, so it is at or above 1 from second 1 to second 2
// of each cycle.
void SpinWheelController::Update() {
    engine::Image* image = lights.Get();
    if (!image) return;
    // One cycle every 3 seconds; the colour channels stay as the scene set them.
    image->color.a = engine::Mathf::PingPong(static_cast<float>(engine::Time().time), 1.5f);
}

void SpinWheelController::CheckForPrize(Prize prize) {
    switch (prize) {
        case Prize::ONE:
        case Prize::TWO:
        case Prize::THREE:
        case Prize::FOUR:
        case Prize::FIVE:
        case Prize::SIX:
        case Prize::SEVEN:
        case Prize::EIGHT:
        case Prize::NINE:
            // For ONE to NINE the enum value is the coin amount, so SEVEN gives 7.
            WinPrize = static_cast<int>(prize);
            break;
        // The enum value of ZERO is 10, so it needs its own case: a cast would pay ten coins.
        case Prize::ZERO:
            WinPrize = 0;
            break;
        // TEN has the enum value 100, so its amount is written out. Both cases end in the jackpot
        // message.
        case Prize::TEN:
        case Prize::JACKPOT:
            WinPrize = 10;
            break;
        case Prize::MYSTRY:
            WinPrize = -1;
            break;
        case Prize::EMPTY:
        case Prize::ELEVEN:
        case Prize::TWELEVE:
            break;
    }
}

void SpinWheelController::EarnPrize() {
    if (WinPrize == -1) {
        GetMystry();
        return;
    }
    // A missing DataManager does not stop the message; the check further down only skips the
    // payment.
    DataManager* data = screens::DataOrError();
    if (WinPrize == 0) {
        ShowMessage("Sorry\n you earned zero Coin!");
        return;
    }
    if (WinPrize >= 2 && WinPrize <= 9) {
        ShowMessage("You earned " + std::to_string(WinPrize) + "  Coins!");
    } else if (WinPrize == 10) {
        ShowMessage("Jackpot! 10 Coins!");
    } else {
        // Only 1 gets this far, because CheckForPrize and GetMystry keep WinPrize between -1 and
        // 10 and the other values are handled above.
        ShowMessage("You earned " + std::to_string(WinPrize) + "  coin!");
    }
    if (!data) return;
    data->TotalCoin = data->TotalCoin + WinPrize;
    ShowTotalCoin();
}

void SpinWheelController::GetMystry() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    const std::string key = DataManager::CharacterKey(4);
    // The first opening gives the item and no coins; WinPrize stays at -1 on this path.
    if (!data->GetCharacter(key)) {
        data->SetCharacter(key);
        ShowMessage("mystery box opened!");
        return;
    }
    // The upper bound is exclusive, so the draw is 1 to 8.
    const int coins = engine::GetRandom().Range(1, 9);
    // Replaces the -1 marker, so GetWinPrize reports the coins actually drawn.
    WinPrize = coins;
    ShowMessage("You earned " + std::to_string(coins) + (coins == 1 ? "  Coin!" : "  Coins!"));
    data->TotalCoin = data->TotalCoin + coins;
    ShowTotalCoin();
    engine::Log::Debug("Prize is ------ >{}", coins);
}

void SpinWheelController::UpdateSpin() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    ShowTotalCoin();
    if (engine::Text* label = totalSpin.Get()) label->text = std::to_string(data->SpinWheelChance.Get());
}

void SpinWheelController::UpdateSpinSound() {
    // The chance is added before the labels are written: with 2 stored, the label then shows 3.
    EarnSpinWheelChance();
    UpdateSpin();
    if (engine::GameObject* popup = rewardPopup.Get()) popup->SetActive(true);
}

void SpinWheelController::EarnSpinWheelChance() {
    if (DataManager* data = screens::DataOrError()) data->SpinWheelChance = data->SpinWheelChance + 1;
}

void SpinWheelController::OnRewardPopupCloseButtonClick() {
    if (engine::GameObject* popup = rewardPopup.Get()) popup->SetActive(false);
}

void SpinWheelController::ShowMessage(const std::string& message) {
    // Stored before the label is looked up, so GetWinText has the message even when no label or
    // TextFlicker can show it.
    WinText = message;
    engine::Text* label = spinWheelPrize.Get();
    if (!label) return;
    if (TextFlicker* flicker = label->gameObject().GetComponent<TextFlicker>())
        flicker->StartBlinking(message);
}

void SpinWheelController::ShowTotalCoin() {
    DataManager* data = DataManager::Instance();
    engine::Text* label = TotalCoin.Get();
    if (data && label) label->text = std::to_string(data->TotalCoin.Get());
}

// The registration is static and outlives a single controller, so the reset hook empties it for
// the next one to register.
void SpinWheelController::Reflect(engine::TypeBuilder<SpinWheelController>& t) {
    t.Field("TotalCoin", &SpinWheelController::TotalCoin)
        .Field("totalSpin", &SpinWheelController::totalSpin)
        .Field("spinWheelPrize", &SpinWheelController::spinWheelPrize)
        .Field("lights", &SpinWheelController::lights)
        .Field("rewardPopup", &SpinWheelController::rewardPopup)
        .Method("EarnPrize", &SpinWheelController::EarnPrize)
        .Method("GetMystry", &SpinWheelController::GetMystry)
        .Method("UpdateSpin", &SpinWheelController::UpdateSpin)
        .Method("UpdateSpinSound", &SpinWheelController::UpdateSpinSound)
        .Method("EarnSpinWheelChance", &SpinWheelController::EarnSpinWheelChance)
        .Method("OnRewardPopupCloseButtonClick", &SpinWheelController::OnRewardPopupCloseButtonClick)
        .OnRuntimeReset([] { _instance.Reset(); });
}
