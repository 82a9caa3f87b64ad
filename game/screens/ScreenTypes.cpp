// The game's screens: one row each in the runtime's screen table, which registers the controller too.
#include "game/screens/ScreenTypes.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/rewards/BonusController.h"
#include "game/screens/CharacterSelectionController.h"
#include "game/screens/CoinStoreController.h"
#include "game/screens/GameObjectiveController.h"
#include "game/screens/GameOverController.h"
#include "game/screens/GamePlayController.h"
#include "game/screens/HelpController.h"
#include "game/screens/LevelController.h"
#include "game/screens/LoadingController.h"
#include "game/screens/LoadingScreenManager.h"
#include "game/screens/MainMenuController.h"
#include "game/screens/PlayTweenLoading.h"
#include "game/screens/ScreenLink.h"
#include "game/screens/SettingController.h"
#include "game/screens/StoreController.h"
#include "game/screens/TextFlicker.h"
#include "game/shell/ScreenTable.h"

namespace {

// The main menu asks for both banners once more after its controller's entry.
void EnterMainMenu(MainMenuController& c) {
    // Init has already asked for both banners by the time it returns, so the calls below are a
    // second request in the same entry. This applies only to entry through the screen table;
    // calling Init directly makes the first request alone.
    c.Init();
    engine::Log::Debug("main menu entered: showing the banners");
    AdsManager* ads = AdsManager::Instance();
    ads->DisplayBannerAds();
    ads->DisplayBigBannerAds();
}

}  // namespace

void RegisterScreenTypes(engine::Runtime& runtime) {
    engine::TypeRegistry& registry = runtime.Types();
    // The table is built on the runtime's own registry, which is how each Add below can register
    // its controller type as well.
    ScreenTable& screens = runtime.AddModule(std::make_unique<ScreenTable>(registry));
    using S = GameManager::State;
    // Each row ties a state to a controller type, the controller's registered name and a screen
    // name. The names are plain strings, so the compiler does not catch a changed spelling, the
    // odd casing here included. This is the one row with an entry function of its own, and that
    // function calls Init itself.
    screens.Add<MainMenuController>(S::MAIN_MENU, "MainMenuController", "MAin_Menu_Screen", &EnterMainMenu);
    screens.Add<GamePlayController>(S::GAME_PLAY, "GamePlayController", "Game_Play_Screen");
    screens.Add<GameOverController>(S::GAME_OVER, "GameOverController", "GameOver_Screen");
    screens.Add<CharacterSelectionController>(S::CHARACTER_SELECTION, "CharacterSelectionController",
                                              "Character_Selection_Screen");
    screens.Add<HelpController>(S::HELP, "HelpController", "Help_Screen");
    screens.Add<SettingController>(S::SETTING, "SettingController", "Setting_Screen");
    screens.Add<StoreController>(S::STORE, "StoreController", "Store_Screen");
    screens.Add<CoinStoreController>(S::COIN_STORE, "CoinStoreController", "Coin_Store_Screen");
    screens.Add<LoadingController>(S::LOADING, "LoadingController", "Loading_Screen");
    screens.Add<BonusController>(S::BONUS, "BonusController", "Bonus_Screen");
    screens.Add<GameObjectiveController>(S::GAME_OBJECTIVE, "GameObjectiveController",
                                         "Game_Objective_Screen");
    // The last row; INITIAL has none, which fits ScreenLink refusing it as a target.
    screens.Add<LevelController>(S::LEVEL_SELECTION, "LevelController", "Level_Screen");

    // The screens' other components.
    registry.Component<LoadingScreenManager>("LoadingScreenManager");
    // The character selection screen's further types come from its own registration function; the
    // other components here are registered one by one. None of them stands for a state, so they go
    // straight to the registry without a row in the table.
    RegisterCharacterSelectionTypes(registry);
    registry.Component<PlayTweenLoading>("PlayTweenLoading");
    registry.Component<TextFlicker>("TextFlicker");
    registry.Component<ScreenLink>("ScreenLink");
}
