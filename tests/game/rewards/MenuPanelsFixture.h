#pragma once
// A menu scene for the character selection and bonus screen tests: the real panel prefabs of content/
// under a "UGUI Root" with GameManager, DataManager and a StateChanger, loaded from a scene file as the
// game loads its menu, on a runtime set up as the host does (real content, an in-memory store).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRouter.h"

#include "game/GameSetup.h"
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"

namespace rewardstest {

// The bonus screen's root in the menu scene, which both reward test files walk from.
inline const std::string kBonus = "UGUI Root/Bonus_Screen";

class MenuPanels : public ::testing::Test {
  protected:
    using State = GameManager::State;

    MenuPanels() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // A folder of its own per test: ctest runs test processes side by side, and heap addresses
        // repeat between processes (so an address makes no unique name).
        std::string pattern = (std::filesystem::temp_directory_path() / "cellblock_rewards_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        scenesDir_ = pattern;
    }
    ~MenuPanels() override {
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(scenesDir_, ec);
    }

    // Loads a menu scene holding the three panels and enters `first` at its first frame. `before` runs
    // on the loaded scene before that frame (to stage a state the panels start from).
    void Boot(State first, std::uint64_t seed = 1, const std::function<void()>& before = {}) {
        runtime_.reset();
        engine::RuntimeOptions options;
        options.contentDir = CELLBLOCK_CONTENT_DIR;
        options.seed = seed;
        // The shipped settings (ad units among them), as the host reads them.
        std::string error;
        if (auto settings = engine::ContentLoader::ParseFile(options.contentDir / "settings.json", error)) {
            for (const auto& [key, value] : settings->items())
                options.settings.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
        }
        runtime_ = std::make_unique<engine::Runtime>(std::move(options));
        SetupRuntime(*runtime_);

        nlohmann::json scene = nlohmann::json::parse(R"({
            "scene": "Menu",
            "objects": [
              { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
              { "name": "DataManager", "components": [ { "type": "DataManager" } ] },
              { "name": "UGUI Root",
                "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "position": [0,0], "size": [0,0] },
                "children": [
                  { "prefab": "prefabs/menu/Character_Selection_Screen.json", "name": "Character_Selection_Screen" },
                  { "prefab": "prefabs/menu/Bonus_Screen.json", "name": "Bonus_Screen" },
                  { "prefab": "prefabs/menu/Coin_Store_Screen.json", "name": "Coin_Store_Screen" } ] },
              { "name": "StateChanger",
                "components": [ { "type": "StateChanger", "GameOverState": "GAME_OVER" } ] } ] })");
        scene["objects"][3]["components"][0]["gameStartState"] = std::string(engine::EnumName(first));
        std::ofstream(scenesDir_ / "Menu.json") << scene.dump(2);
        runtime_->Scenes().SetBuildList(scenesDir_, {"Menu"});
        runtime_->Scenes().LoadScene("Menu");
        runtime_->Scenes().ProcessLoads();
        ASSERT_TRUE(runtime_->Content().Errors().empty()) << runtime_->Content().Errors().front().ToString();
        if (before) before();
        Frames(1);
    }

    engine::Runtime& rt() { return *runtime_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->RunFrame(kDt);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    // An object of the menu scene by path, active or not.
    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* object = runtime_->Scenes().GetActiveScene()->FindPath(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no such component on " + path);
        return *component;
    }
    const std::string& TextAt(const std::string& path) { return Get<engine::Text>(path).text; }
    bool Visible(const std::string& path) { return Object(path).activeInHierarchy(); }

    // Presses a button as a player or script does; fails the test when it cannot be pressed.
    void Click(const std::string& path) {
        const engine::PressResult result = runtime_->Get<engine::UiRouter>().PressButton(path);
        ASSERT_TRUE(result.ok()) << path << ": " << result.message;
    }

    DataManager& Data() { return *DataManager::Instance(); }
    State Screen() { return GameManager::Instance()->GetCurrentActiveState(); }
    void Enter(State state) { GameManager::Instance()->ChangeState(state); }

    static constexpr double kDt = 1.0 / 60.0;

  private:
    std::filesystem::path scenesDir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace rewardstest
