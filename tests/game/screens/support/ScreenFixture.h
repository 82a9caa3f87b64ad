#pragma once
// Shared by the screen tests: a game runtime (GameFixture) with a menu scene built in code around
// GameManager and DataManager, helpers to hang panels and widgets under "UGUI Root", to wire a widget's
// event to a controller method as a scene file would, and to read what the game logged and asked of ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/PrefsStore.h"
#include "game/ads/AdsManager.h"
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"
#include "game/support/GameFixture.h"

namespace screentest {

using engine::GameObject;
using State = GameManager::State;

class ScreenFixture : public gametest::GameFixture {
  protected:
    // A menu scene with the two managers (each on its own object) and an empty screen root; the state
    // machine is rebuilt once the test has added its panels (Rebuild).
    void BuildMenu() {
        scene = &NewScene("MainMenu");
        manager = &scene->CreateObject("GameManager").AddComponent<GameManager>();
        data = &scene->CreateObject("DataManager").AddComponent<DataManager>();
        root = &scene->CreateObject("UGUI Root");
        AdsManager::Instance();
    }

    // A panel under the screen root, tagged for the state machine.
    GameObject& Panel(const std::string& name) { return Child(*root, name, "MenuSystem"); }

    static GameObject& Child(GameObject& parent, const std::string& name,
                             const std::string& tag = "Untagged") {
        GameObject& child = parent.AddChild(std::make_unique<GameObject>(name));
        child.SetTag(tag);
        return child;
    }

    // Collects the panels and builds the twelve states, as the menu scene's start does.
    void Rebuild() {
        Frames(1);
        manager->GetAllUiPanels();
    }

    // Appends `Type.method` on `target` to an event's bindings, the way a scene file's entry does.
    template <class T>
    void Bind(engine::EventBindings& event, T& target, const std::string& method,
              engine::BindingValue arg = {}) {
        const engine::TypeInfo* info = rt().Types().template Of<T>();
        ASSERT_NE(info, nullptr);
        const engine::MethodInfo* m = info->FindMethod(method);
        ASSERT_NE(m, nullptr) << method << " is not bindable";
        engine::EventBinding b;
        b.target = &target;
        b.method = m;
        b.arg = std::move(arg);
        b.type = info;
        b.description = info->name + "." + method;
        event.bindings.push_back(std::move(b));
    }

    std::vector<std::string> AdsCalls() const { return AdsManagerCalls(); }

    // Messages logged at `level` ("debug", "info", "warning", "error"), in order.
    std::vector<std::string> Logged(const std::string& level) const {
        std::vector<std::string> out;
        for (const auto& r : Records("log")) {
            if (r.value("level", "") == level) out.push_back(r.value("message", ""));
        }
        return out;
    }
    int CountLogged(const std::string& level, const std::string& message) const {
        const auto lines = Logged(level);
        return static_cast<int>(std::count(lines.begin(), lines.end(), message));
    }

    engine::PrefsStore& Store() { return engine::Prefs(); }

    engine::Scene* scene = nullptr;
    GameManager* manager = nullptr;
    DataManager* data = nullptr;
    GameObject* root = nullptr;
};

}  // namespace screentest
