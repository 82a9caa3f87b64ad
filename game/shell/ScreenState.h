#pragma once
// One menu screen as a state of GameManager: its panel (found by name in GameManager's panel table) and
// the controller component on that panel. Entering shows the panel and lets the controller enter,
// leaving lets the controller exit and hides the panel.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameState.h"

template <class Controller>
class ScreenState final : public GameState {
  public:
    // What entering asks of the controller; null for its Init.
    using Enter = void (*)(Controller&);

    ScreenState(std::string panel, Enter enter) : panel_(std::move(panel)), enter_(enter) {}

    // Null until the first Init that found the panel.
    engine::Ref<engine::GameObject> menuPanelGB;
    engine::Ref<Controller> controller;

    void Init() override {
        GameManager* manager = GameManager::Instance();
        if (!manager) return;
        auto it = manager->UIPanels.find(panel_);
        if (it == manager->UIPanels.end() || !it->second) return;
        menuPanelGB = it->second;
        menuPanelGB->SetActive(true);
        controller = menuPanelGB->template GetComponent<Controller>();
        Controller* c = controller.Get();
        if (!c) {
            engine::Log::Error("screen panel '{}' carries no controller of its screen", menuPanelGB->Path());
        } else if (enter_) {
            enter_(*c);
        } else {
            c->Init();
        }
    }
    void Exit() override {
        if (!menuPanelGB) return;
        if (Controller* c = controller.Get()) c->Exit();
        menuPanelGB->SetActive(false);
    }
    void Update() override {}
    void FixedUpdate() override {}
    void SlowUpdate() override {}
    void LateUpdate() override {}

  private:
    std::string panel_;
    Enter enter_;
};
