#pragma once
// The build list and the loaded scenes: direct and asynchronous loads (single or additive), unloads,
// the active scene and the survive-loads scene, and look-ups across everything loaded.
#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace engine {

class Runtime;
struct ContentError;

enum class LoadSceneMode { Single, Additive };

// How eagerly background scene reads should run. Hosts that schedule threads honour it; the headless
// engine parses on a thread of its own whatever it says.
enum class ThreadPriority { Low, BelowNormal, Normal, High };

// Scene files name these by their enumerator names (see FieldCodec.h).
template <>
struct EnumTraits<LoadSceneMode> {
    static constexpr std::array<std::pair<std::string_view, LoadSceneMode>, 2> entries{
        {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}}};
};
template <>
struct EnumTraits<ThreadPriority> {
    static constexpr std::array<std::pair<std::string_view, ThreadPriority>, 4> entries{
        {{"Low", ThreadPriority::Low},
         {"BelowNormal", ThreadPriority::BelowNormal},
         {"Normal", ThreadPriority::Normal},
         {"High", ThreadPriority::High}}};
};

// A scene file read in full, or why it could not be (defined where scenes are parsed).
struct ParsedScene;

// An asynchronous scene load. Progress stops at 0.9 while activation is held. A load that fails is
// done without loading anything: Failed() is true and error() says why.
class SceneLoadOperation final : public AsyncOperation {
  public:
    SceneLoadOperation();
    ~SceneLoadOperation() override;
    bool allowSceneActivation = true;
    bool IsDone() const override { return done_; }
    float Progress() const override { return progress_; }
    const std::string& sceneName() const { return sceneName_; }
    bool Failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    friend class SceneManager;
    std::string sceneName_;
    int buildIndex_ = -1;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    // The scene file read in the background, then kept until activation.
    struct Document;
    std::unique_ptr<Document> document_;
    std::string error_;
    bool ready_ = false;
    bool done_ = false;
    float progress_ = 0;
    std::int64_t requestFrame_ = 0;
};

class SceneManager {
  public:
    static constexpr const char* kSurvivingSceneName = "DontDestroyOnLoad";

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Scene names by build index; files are `<scenesDir>/<name>.json`.
    void SetBuildList(std::filesystem::path scenesDir, std::vector<std::string> names);
    // Reads `<scenesDir>/build.json` ({"scenes": [names...]}); false with an error line when it is bad.
    bool LoadBuildList(const std::filesystem::path& scenesDir);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;

    // Loads at step 8 of this frame. A scene not in the build list logs an error and changes nothing.
    // A scene whose file cannot be read or is no scene document does not load: the error is reported
    // as a content error and the scenes loaded before stay (see LastLoadFailure).
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Parses in the background; ready one frame later, activated at step 8 once allowed.
    // Returns nullptr (with an error line) for a scene not in the build list.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    // The latest load that failed ("scene 'MainMenu' did not load: ..."), until that scene loads; for
    // callers of the deferred LoadScene, which returns nothing. Empty when there is none.
    struct LoadFailure {
        std::string sceneName;
        std::string message;
    };
    const LoadFailure& LastLoadFailure() const { return lastFailure_; }
    // Destroys a loaded scene's objects now (their memory goes at the end of the frame).
    bool UnloadScene(std::string_view name);

    // The priority background scene reads are asked to run at (see ThreadPriority).
    ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    std::vector<Scene*> LoadedScenes() const;  // in load order, the survive-loads scene last
    // The same into `out`, reusing its storage (a per-frame walk allocates nothing).
    void LoadedScenes(std::vector<Scene*>& out) const;
    Scene& SurvivingScene() { return *surviving_; }
    // Moves the object's top-level ancestor to the survive-loads scene.
    void DontDestroyOnLoad(GameObject& object);
    // An empty loaded scene built in code (tests, tools); becomes active if none is.
    Scene& CreateScene(std::string name);

    // An active object by name, or by path from a scene's top level when the text holds "/".
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Frame step 8: advance asynchronous loads, then perform the direct loads of this frame.
    void ProcessLoads();
    // Destroys every scene (runtime shutdown).
    void UnloadEverything();
    // Forgets unloaded scenes whose objects are gone (after the frame's destructions).
    void RemoveUnloaded();

  private:
    struct DirectLoad {
        int buildIndex;
        LoadSceneMode mode;
    };
    std::filesystem::path SceneFile(int buildIndex) const;
    ParsedScene Parse(int buildIndex) const;
    // Builds the scene and makes it live; on failure reports it, keeps every loaded scene and
    // returns the message.
    std::string Activate(int buildIndex, LoadSceneMode mode, const ParsedScene& parsed);
    std::string Fail(int buildIndex, const ContentError& error);
    void BeginUnload(Scene& scene);

    Runtime& runtime_;
    std::filesystem::path scenesDir_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> surviving_;
    Scene* active_ = nullptr;
    std::vector<DirectLoad> directLoads_;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
    LoadFailure lastFailure_;
};

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
    for (Scene* s : LoadedScenes()) {
        for (const auto& root : s->rootObjects()) {
            if (root->IsDestroyed()) continue;
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : LoadedScenes()) {
        for (const auto& root : s->rootObjects()) {
            if (root->IsDestroyed()) continue;
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        }
    }
    return out;
}

}  // namespace engine
