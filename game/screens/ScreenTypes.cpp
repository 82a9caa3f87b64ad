#include "game/screens/ScreenTypes.h"

#include "game/screens/BonusController.h"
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
#include "game/screens/SettingController.h"
#include "game/screens/StoreController.h"

void RegisterScreenTypes(engine::TypeRegistry& registry) {
    registry.Component<MainMenuController>("MainMenuController");
    registry.Component<GamePlayController>("GamePlayController");
    registry.Component<GameOverController>("GameOverController");
    registry.Component<CharacterSelectionController>("CharacterSelectionController");
    registry.Component<HelpController>("HelpController");
    registry.Component<SettingController>("SettingController");
    registry.Component<StoreController>("StoreController");
    registry.Component<CoinStoreController>("CoinStoreController");
    registry.Component<LoadingController>("LoadingController");
    registry.Component<LoadingScreenManager>("LoadingScreenManager");
    registry.Component<BonusController>("BonusController");
    registry.Component<GameObjectiveController>("GameObjectiveController");
    registry.Component<LevelController>("LevelController");
}
