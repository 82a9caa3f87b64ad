/*
 * Shows and hides the menu screens. Init finds the panel under ScreenName in GameManager's table,
 * activates it and passes its controller to InitController, which two screens replace here; Exit
 * works on the references that Init stored.
 */
#include "game/shell/GameStates.h"

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/shell/GameManager.h"

template <class Controller>
void ScreenState<Controller>::Init() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    auto it = manager->UIPanels.find(ScreenName());
    // Returning before menuPanelGB is assigned leaves it null on a first entry, so the matching
    // Exit does nothing.
    if (it == manager->UIPanels.end() || !it->second) return;
    menuPanelGB = it->second;
    menuPanelGB->SetActive(true);
    controller = menuPanelGB->template GetComponent<Controller>();
    if (Controller* c = controller.Get()) {
        InitController(*c);
    } else {
        // The panel stays shown without a controller, and Exit still hides it.
        engine::Log::Error("screen panel '{}' carries no controller of its screen", menuPanelGB->Path());
    }
}

template <class Controller>
void ScreenState<Controller>::Exit() {
    if (!menuPanelGB) return;
    // The controller exits while its panel is still active.
    if (Controller* c = controller.Get()) c->Exit();
    menuPanelGB->SetActive(false);
}

void MainMenu::InitController(MainMenuController& c) {
    c.Init();
    engine::Log::Debug("main menu entered: showing the banners");
    AdsManager* ads = AdsManager::Instance();
    ads->DisplayBannerAds();
    ads->DisplayBigBannerAds();
}

void Loading::InitController(LoadingController& c) {
    c.StartCoroutine("DisplayAds", c.DisplayAds());
}

// The template bodies are visible only in this file, so each controller type used by a state needs
// its instantiation here to link.
template class ScreenState<MainMenuController>;
template class ScreenState<GamePlayController>;
template class ScreenState<GameOverController>;
template class ScreenState<CharacterSelectionController>;
template class ScreenState<HelpController>;
template class ScreenState<SettingController>;
template class ScreenState<StoreController>;
template class ScreenState<CoinStoreController>;
template class ScreenState<LoadingController>;
template class ScreenState<BonusController>;
template class ScreenState<GameObjectiveController>;
template class ScreenState<LevelController>;
