#pragma once
// The menu's screen state machine: one long-lived manager that collects the panels under the scene's
// "UGUI Root", rebuilds the screen states from the runtime's screen table at each menu scene start, and
// switches the active screen with exit-before-enter.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/shell/GameState.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class GameManager : public engine::Component {
  public:
    // The screens, as code and content name them; what each shows is its row in the screen table
    // (ScreenTable). Each state's slot in `gameState` equals its value.
    enum class State : int {
        INITIAL = 0,
        MAIN_MENU = 1,
        GAME_PLAY = 2,
        GAME_OVER = 3,
        CHARACTER_SELECTION = 4,
        HELP = 5,
        SETTING = 6,
        STORE = 7,
        COIN_STORE = 8,
        LOADING = 9,
        BONUS = 10,
        GAME_OBJECTIVE = 11,
        LEVEL_SELECTION = 12,
    };

    GameManager();
    ~GameManager() override;

    State activeState = State::INITIAL;
    // The state left by the last ChangeState; nothing reads it.
    State previousState = State::INITIAL;
    // One slot per state value up to the highest in the screen table; INITIAL's slot stays empty.
    std::vector<std::unique_ptr<GameState>> gameState;
    // Panels by trimmed name.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> UIPanels;
    engine::Ref<engine::GameObject> UiRoot;
    std::vector<engine::Ref<engine::GameObject>> UIPanelList;

    // The cross-promotion panel's sprite, picture and panel (shown by DisplayCrossPromo).
    std::shared_ptr<engine::Sprite> crossPromoTexture;
    engine::Ref<engine::Image> crossPromoImage;
    engine::Ref<engine::GameObject> panelCrossPromo;

    // Set by the first GameManager of the run and never cleared; later ones destroy themselves.
    static inline bool instanceFound = false;
    // The registered manager; every screen reaches the state machine through it.
    static GameManager* Instance() { return instance_.Get(); }

    // Leaves the active state (when there is one) and enters `nextState`.
    void ChangeState(State nextState);
    // Collects the current scene's panels and rebuilds the states; activeState reads INITIAL after.
    void GetAllUiPanels();
    // Collects the "MenuSystem"-tagged children of "UGUI Root" into UIPanels and hides them.
    void GetAllComponents();
    // Shows the full-screen cross-promotion panel when its entry is there.
    void DisplayCrossPromo();

    State GetCurrentActiveState() const { return activeState; }
    // A pause flag offered to other components; nothing in the game sets or reads it.
    bool IsGamePause() const { return isGamePause_; }
    void SetIsGamePause(bool pause) { isGamePause_ = pause; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<GameManager>& t);

  private:
    void MakeGameStates();
    GameState* ActiveGameState() const;
    // Offers the promotion once per run, as soon as its entry and image have arrived while the main
    // menu is the screen: the download takes a few frames, so the first frame is too early for it.
    void OfferCrossPromo();

    static inline engine::Ref<GameManager> instance_;
    bool isGamePause_ = false;
    bool crossPromoOffered_ = false;
};

template <>
struct engine::EnumTraits<GameManager::State> {
    using S = GameManager::State;
    static constexpr auto entries = std::to_array<std::pair<std::string_view, S>>({
        {"INITIAL", S::INITIAL},
        {"MAIN_MENU", S::MAIN_MENU},
        {"GAME_PLAY", S::GAME_PLAY},
        {"GAME_OVER", S::GAME_OVER},
        {"CHARACTER_SELECTION", S::CHARACTER_SELECTION},
        {"HELP", S::HELP},
        {"SETTING", S::SETTING},
        {"STORE", S::STORE},
        {"COIN_STORE", S::COIN_STORE},
        {"LOADING", S::LOADING},
        {"BONUS", S::BONUS},
        {"GAME_OBJECTIVE", S::GAME_OBJECTIVE},
        {"LEVEL_SELECTION", S::LEVEL_SELECTION},
    });
};
