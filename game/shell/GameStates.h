#pragma once
// The twelve screen states. Each owns nothing but its panel (found by SCREEN_NAME in GameManager's panel
// table) and the controller component on that panel: entering shows the panel and initialises the
// controller, leaving lets the controller exit and hides the panel.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/rewards/BonusController.h"
#include "game/screens/CharacterSelectionController.h"
#include "game/screens/CoinStoreController.h"
#include "game/screens/GameObjectiveController.h"
#include "game/screens/GameOverController.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/HelpController.h"
#include "game/screens/LevelController.h"
#include "game/screens/LoadingController.h"
#include "game/screens/MainMenuController.h"
#include "game/screens/SettingController.h"
#include "game/screens/StoreController.h"
#include "game/shell/GameState.h"

// The common pattern of the twelve states, over the screen's controller type.
template <class Controller>
class ScreenState : public GameState {
  public:
    // Null until the first Init that found the panel.
    engine::Ref<engine::GameObject> menuPanelGB;
    engine::Ref<Controller> controller;

    void Init() override;
    void Exit() override;
    void Update() override {}
    void FixedUpdate() override {}
    void SlowUpdate() override {}
    void LateUpdate() override {}

  protected:
    virtual const char* ScreenName() const = 0;
    // What entering asks of the controller; most states call its Init.
    virtual void InitController(Controller& c) { c.Init(); }
};

class MainMenu final : public ScreenState<MainMenuController> {
  public:
    static constexpr const char* SCREEN_NAME = "MAin_Menu_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
    void InitController(MainMenuController& c) override;
};

class GamePlay final : public ScreenState<GamePlayController> {
  public:
    static constexpr const char* SCREEN_NAME = "Game_Play_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class GameOver final : public ScreenState<GameOverController> {
  public:
    static constexpr const char* SCREEN_NAME = "GameOver_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class CharacterSelection final : public ScreenState<CharacterSelectionController> {
  public:
    static constexpr const char* SCREEN_NAME = "Character_Selection_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class Help final : public ScreenState<HelpController> {
  public:
    static constexpr const char* SCREEN_NAME = "Help_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class Setting final : public ScreenState<SettingController> {
  public:
    static constexpr const char* SCREEN_NAME = "Setting_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class Store final : public ScreenState<StoreController> {
  public:
    static constexpr const char* SCREEN_NAME = "Store_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class CoinStore final : public ScreenState<CoinStoreController> {
  public:
    static constexpr const char* SCREEN_NAME = "Coin_Store_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class Loading final : public ScreenState<LoadingController> {
  public:
    static constexpr const char* SCREEN_NAME = "Loading_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
    // Starts the controller's DisplayAds task, which is what LoadingController::Init does.
    void InitController(LoadingController& c) override;
};

class Bonus final : public ScreenState<BonusController> {
  public:
    static constexpr const char* SCREEN_NAME = "Bonus_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class GameObjective final : public ScreenState<GameObjectiveController> {
  public:
    static constexpr const char* SCREEN_NAME = "Game_Objective_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
};

class LevelSelection final : public ScreenState<LevelController> {
  public:
    static constexpr const char* SCREEN_NAME = "Level_Screen";

  protected:
    const char* ScreenName() const override { return SCREEN_NAME; }
    // SetMissionData, which is what LevelController::Init does.
    void InitController(LevelController& c) override { c.SetMissionData(); }
};
