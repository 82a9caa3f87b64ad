#pragma once
// Loads a scene asynchronously behind a full-screen fade, with a progress bar, a percentage and a
// "done" icon. In single mode the new scene is held back until the fade-out has ended, so the player
// never sees it pop in; in additive mode the scene that started the load is unloaded at the end.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/media/AudioListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LoadingScreenManager : public engine::Component {
  public:
    // Shown once loading has finished.
    engine::Ref<engine::Image> loadingDoneIcon;
    // The status text ("LOADING...").
    engine::Ref<engine::Text> loadingText;
    // The percentage, written as the bar fills.
    engine::Ref<engine::Text> loadingCountText;
    // A filled image whose fill amount runs from 0 to 1.
    engine::Ref<engine::Image> progressBar;
    // Covers the screen; faded out as loading begins and back in before the new scene appears.
    engine::Ref<engine::Image> fadeOverlay;
    // Pause after loading has finished, seconds.
    float waitOnLoadEnd = 0.25f;
    // Length of each fade, seconds.
    float fadeDuration = 0.25f;
    // Start loading on this component's first frame.
    bool isFromStart = false;
    // Fill amount per second once loading has finished.
    float fillSpeed = 0;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
    // The background loading priority asked for while this load runs.
    engine::ThreadPriority loadThreadPriority = engine::ThreadPriority::Normal;
    // The loading scene's own listener, silenced once an additive load has brought its own.
    engine::Ref<engine::AudioListener> audioListener;
    // Build index of the scene to load.
    int sceneToLoad = 1;
    // Build index of a scene that holds a loading screen (LoadScene goes there first).
    int loadingSceneIndex = 0;

    // Shows the fade overlay, remembers the active scene and starts the LoadAsync task on sceneToLoad.
    void loadsceneAsy();
    // Goes to the loading scene directly (single mode), remembering `levelNum` as the scene to load. A
    // build index outside the build list is refused with an error line.
    void LoadScene(int levelNum);
    // The same, keeping sceneToLoad.
    void LoadScene();

    // Loading has finished and the bar may fill.
    bool IsDoneLoading() const { return isDoneLoading; }
    // The running asynchronous load, if any.
    const std::shared_ptr<engine::SceneLoadOperation>& Operation() const { return operation; }

    // With isFromStart, begins loading as loadsceneAsy does.
    void Start() override;
    // Fills the bar and writes its percentage once loading has finished.
    void Update() override;

    static void Reflect(engine::TypeBuilder<LoadingScreenManager>& t);

  private:
    engine::Task LoadAsync(int levelNum);
    bool LoadEnded() const;

    bool isDoneLoading = false;
    std::shared_ptr<engine::SceneLoadOperation> operation;
    // The name of the scene that was active when loading began.
    std::string currentScene;
};

// The percentage as the loading screen writes it: at least two digits, to the nearest whole number,
// halves away from zero ("05" for 5.0, "100" for 100.0).
std::string FormatLoadingPercent(double percent);
