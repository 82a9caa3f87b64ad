#pragma once
// The menu's screens, one row each: the state that names the screen, the panel it shows and the
// controller on that panel, registered with the type registry by the same row. The runtime holds the
// table (SetupRuntime fills it with the game's screens); GameManager makes its states from it at each
// menu scene start.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenState.h"

class ScreenTable : public engine::RuntimeModule {
  public:
    struct Row {
        GameManager::State state;
        std::function<std::unique_ptr<GameState>()> makeState;
    };

    explicit ScreenTable(engine::TypeRegistry& types) : types_(types) {}

    // Adds the screen `state`, shown by the panel named `panel`, whose Controller component is
    // registered as `controllerName`. Entering the screen calls `enter` on the controller (its Init
    // when null), leaving calls its Exit. A state has one screen, and INITIAL none: either mistake throws.
    template <class Controller>
    void Add(GameManager::State state, std::string controllerName, std::string panel,
             typename ScreenState<Controller>::Enter enter = nullptr) {
        if (static_cast<int>(state) <= static_cast<int>(GameManager::State::INITIAL))
            throw std::logic_error("a screen's state comes after INITIAL: " + controllerName);
        for (const Row& row : rows_) {
            if (row.state == state) throw std::logic_error("screen added twice: " + controllerName);
        }
        types_.Component<Controller>(std::move(controllerName));
        rows_.push_back({state, [panel = std::move(panel), enter] {
                             return std::make_unique<ScreenState<Controller>>(panel, enter);
                         }});
    }

    const std::vector<Row>& rows() const { return rows_; }

  private:
    engine::TypeRegistry& types_;
    std::vector<Row> rows_;
};
