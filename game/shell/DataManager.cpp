/*
 * Keeps one DataManager registered across scene loads, reads and writes the unlock flags as
 * integers in the preferences, and ends a level with a delayed scene load once enough hunts are
 * counted.
 */
#include "game/shell/DataManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/SceneNames.h"

void DataManager::Awake() {
    DataManager* registered = instance_.Get();
    // A later copy destroys its own object and leaves before registering, so the first manager
    // keeps its run flags.
    if (registered && registered != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

bool DataManager::GetCharacter(const std::string& key) const {
    return engine::Prefs().GetInt(key, 0) != 0;
}

void DataManager::SetCharacter(const std::string& key) {
    engine::Prefs().SetInt(key, 1);
}

bool DataManager::GetLevel(const std::string& key) const {
    return engine::Prefs().GetInt(key, 0) != 0;
}

void DataManager::SetLevel(const std::string& key) {
    engine::Prefs().SetInt(key, 1);
}

void DataManager::CheckForGameOver() {
    ++TotalHunt;
    if (TotalHunt >= 8) StartCoroutine(GameOver());
}

engine::Task DataManager::GameOver() {
    // Suspends only this task; the game keeps running during the wait.
    co_await engine::WaitSeconds(3);
    engine::Scenes().LoadScene(kGameOverScene, engine::LoadSceneMode::Single);
}

void DataManager::Reflect(engine::TypeBuilder<DataManager>& t) {
    t.Method("GameStart", &DataManager::GameStart)
        .Method("CheckForGameOver", &DataManager::CheckForGameOver)
        // From the eighth call on, it loads the game-over scene.
        .CheckBinding([](const engine::BindingValue&, engine::LoadContext& ctx) {
            // Names the same constant that GameOver loads, so the two must change together.
            ctx.CheckSceneName(ctx.field(), kGameOverScene);
        })
        .OnRuntimeReset([] { instance_.Reset(); });
}
