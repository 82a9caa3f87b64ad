#pragma once
// Controller of the bonus screen: the coin and spin counts on entry, the watch-video button, the golden
// gun offer (item 4 for coins) and the back button, which returns to where the screen was opened from.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

class BonusController : public engine::Component {
  public:
    engine::Ref<engine::Text> TotalCoin;
    engine::Ref<engine::Text> totalSpin;
    engine::Ref<engine::Text> labelSpinWheelPrize;
    // The golden gun offer: its buy button and picture.
    engine::Ref<engine::GameObject> buybutton;
    engine::Ref<engine::GameObject> GunSprite;
    // Price of the golden gun in coins.
    int GunPrice = 0;

    // Entering the screen: the stored coins and spin chances in their labels, the prize label cleared,
    // and the golden gun offer shown only while item 4 is still locked.
    void Init();
    void Exit() {}

    // Asks for a rewarded video, whose reward is one more spin.
    void OnWatch_Vedio_ButtonClick();
    // Back to the main menu when the screen was opened there, else to the character selection.
    void OnBackButtonClick();
    // Buys item 4 for GunPrice coins; with fewer coins, or the gun already owned, nothing happens.
    void OnBuy_GoldenGun_Button_Click();

    // Keeps the golden gun offer in step with the store while the screen is up.
    void Update() override;

    static void Reflect(engine::TypeBuilder<BonusController>& t);

  private:
    bool GoldenGunOwned() const;
    // The offer stands while item 4 is locked.
    void ShowGoldenGunOffer();
};
