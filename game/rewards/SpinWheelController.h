#pragma once
// The prize wheel's bookkeeping: the prize the pointer last touched, its pay-out into the coin balance
// when a spin ends, the mystery box, the coin and spin labels, the earned-by-video chance and the
// blinking lights around the wheel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/rewards/Prize.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SpinWheelController : public engine::Component {
  public:
    // The registered controller or, when none is registered yet, the first one in the loaded scenes
    // (also on a hidden panel); nullptr when there is none.
    static SpinWheelController* Instance();

    // The coin balance and spin chance labels.
    engine::Ref<engine::Text> TotalCoin;
    engine::Ref<engine::Text> totalSpin;
    // The label whose object carries the TextFlicker for prize messages.
    engine::Ref<engine::Text> spinWheelPrize;
    // Pulsed each frame.
    engine::Ref<engine::Image> lights;
    // Shown when a chance is earned by video.
    engine::Ref<engine::GameObject> rewardPopup;

    // Updates the pending prize amount from a sector's prize; EMPTY, ELEVEN and TWELEVE leave it.
    void CheckForPrize(Prize prize);
    // Pays out the pending prize amount (the end of a spin).
    void EarnPrize();
    // The mystery box: unlocks item 4 the first time, pays 1 to 8 coins afterwards.
    void GetMystry();
    // Writes the stored coin balance and spin chances into their labels.
    void UpdateSpin();
    // The reward of a rewarded video: one more spin chance, the labels refreshed, the popup shown.
    void UpdateSpinSound();
    // One more spin chance, refreshing nothing.
    void EarnSpinWheelChance();
    // The reward popup's close button.
    void OnRewardPopupCloseButtonClick();

    // The pending prize amount (-1 for the mystery box) and the last message, as the screen sees them.
    int GetWinPrize() const { return WinPrize; }
    const std::string& GetWinText() const { return WinText; }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SpinWheelController>& t);

  private:
    void ShowMessage(const std::string& message);
    void ShowTotalCoin();

    static inline engine::Ref<SpinWheelController> _instance;
    // Not reset between spins: a spin that touches no counting sector pays the previous prize again.
    int WinPrize = 0;
    std::string WinText;
};
