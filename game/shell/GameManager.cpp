// Panels are collected by walking the direct children of "UGUI Root" in hierarchy order; a state object
// per screen is made fresh at every rebuild, since panels die with their scene while the manager lives on.
#include "game/shell/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ads/VedioRewardManager.h"
#include "game/online/CrossPromotionManager.h"
#include "game/shell/ScreenTable.h"

namespace {

// Gives the panel names their map keys. For " Store " first is 1 and last is 5, so 5 characters
// are kept; a name of blanks only becomes empty.
std::string Trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kSpace);
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    if (instanceFound) {
        engine::Destroy(&gameObject());
        return;
    }
    instanceFound = true;
    if (!instance_) instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

// Returns null for INITIAL, for a state beyond the highest table row and for a slot no row filled,
// so callers must test the result. A negative value becomes a huge slot in the cast and fails the
// size check too.
GameState* GameManager::ActiveGameState() const {
    const auto slot = static_cast<std::size_t>(activeState);
    if (activeState == State::INITIAL || slot >= gameState.size()) return nullptr;
    return gameState[slot].get();
}

void GameManager::Update() {
    if (!crossPromoOffered_ && activeState == State::MAIN_MENU) OfferCrossPromo();
    if (GameState* state = ActiveGameState()) state->Update();
}

void GameManager::OfferCrossPromo() {
    const CrossPromotionManager* promo = CrossPromotionManager::Instance();
    // Leaves the flag unset, so Update asks again in the next frame.
    if (!promo || !promo->LandscapeImageArrived()) return;
    // Set before the display call, so the one offer is used up even if DisplayCrossPromo returns
    // early.
    crossPromoOffered_ = true;
    DisplayCrossPromo();
}

void GameManager::FixedUpdate() {
    if (GameState* state = ActiveGameState()) state->FixedUpdate();
}

// Exit runs while activeState still names the old screen, and Init runs last, when it already
// names the new one. Changing to the screen already active therefore runs its Exit and then its
// Init.
void GameManager::ChangeState(State nextState) {
    if (GameState* leaving = ActiveGameState()) leaving->Exit();
    previousState = activeState;
    activeState = nextState;
    engine::Runtime::Current().GetTrace().Record("screen",
                                                 {{"state", std::string(engine::EnumName(nextState))}});
    if (GameState* entering = ActiveGameState()) entering->Init();
}

void GameManager::GetAllUiPanels() {
    UIPanels = {};
    UIPanelList.clear();
    GetAllComponents();
    // Set directly and not through ChangeState, so the old states are dropped without their Exit
    // being called.
    activeState = State::INITIAL;
    MakeGameStates();
}

void GameManager::GetAllComponents() {
    engine::GameObject* root = engine::Scenes().Find("UGUI Root");
    UiRoot = root;
    // Without a root the panel map and list stay empty, but GetAllUiPanels still goes on to build
    // the states.
    if (!root) return;
    for (const auto& child : root->children()) {
        if (child->IsDestroyed() || !child->CompareTag("MenuSystem")) continue;
        std::string name = Trimmed(child->name());
        auto [it, added] = UIPanels.try_emplace(name, child.get());
        if (!added) {
            engine::Log::Error("two screen panels are named '{}' ({} and {}); the first one is used", name,
                               it->second ? it->second->Path() : std::string("?"), child->Path());
        }
        // Outside the duplicate check: a second panel of the same name is missing from UIPanels
        // but is still listed and hidden here.
        UIPanelList.emplace_back(child.get());
        child->SetActive(false);
    }
}

void GameManager::MakeGameStates() {
    gameState.clear();
    const ScreenTable* screens = engine::Runtime::Current().TryGet<ScreenTable>();
    // With no table, gameState stays empty; ChangeState then still switches activeState, but no
    // state object is run.
    if (!screens) return;
    for (const ScreenTable::Row& row : screens->rows()) {
        const auto slot = static_cast<std::size_t>(row.state);
        // Rows may come in any order. If BONUS (10) comes first, the vector grows to 11 slots, and
        // slots 0 to 9 stay null until their own rows fill them.
        if (slot >= gameState.size()) gameState.resize(slot + 1);
        gameState[slot] = row.makeState();
    }
}

void GameManager::DisplayCrossPromo() {
    // The connection, the promotion entry and the texture are all checked before the sprite or the
    // panel is touched, so a failed check leaves the screen as it was.
    if (!VedioRewardManager::InternetStatus()) return;
    CrossPromotionManager* promo = CrossPromotionManager::Instance();
    if (!promo || !promo->crossPromotionInfo || !promo->crossPromotionInfo->LandscapeImagePath) return;
    const std::shared_ptr<engine::Texture>& texture = promo->FullScreenLandscapeTexture;
    if (!texture) return;
    const auto width = static_cast<float>(texture->width());
    const auto height = static_cast<float>(texture->height());
    const engine::Rect whole(0, 0, width, height);
    // Kept in a member as well as given to the picture, so the manager shares ownership of the
    // sprite.
    crossPromoTexture = engine::Sprite::Create(texture, whole, engine::Vector2(0, 0));
    if (engine::GameObject* panel = panelCrossPromo.Get()) panel->SetActive(true);
    if (engine::Image* image = crossPromoImage.Get()) image->sprite = crossPromoTexture;
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("crossPromoImage", &GameManager::crossPromoImage)
        .Field("panelCrossPromo", &GameManager::panelCrossPromo)
        .Method("DisplayCrossPromo", &GameManager::DisplayCrossPromo)
        .OnRuntimeReset([] {
            // Statics outlive a runtime. If the flag stayed set, the first manager of the next run
            // would destroy itself in Awake.
            instanceFound = false;
            instance_.Reset();
        });
}
