#include "game/screens/ScreenTypes.h"

#include "engine/core/TypeRegistry.h"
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
    RegisterCharacterSelectionTypes(registry);
    registry.Component<GameObjectiveController>("GameObjectiveController");
    registry.Component<LevelController>("LevelController");
    registry.Component<PlayTweenLoading>("PlayTweenLoading");
    registry.Component<TextFlicker>("TextFlicker");
    registry.Component<ScreenLink>("ScreenLink");
}
