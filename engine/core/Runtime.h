#pragma once
// The one object that owns every engine service of a run: time, scenes, timed tasks, input, random,
// the main-thread queue, the type registry and content loader, the trace, and the modules (physics,
// store, web, audio, ...). Game code reaches it through Runtime::Current(); hosts drive it through
// Boot and RunFrame. Creating a runtime resets the statics the registered game types keep.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameCall.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class ContentLoader;
class Trace;
class TypeRegistry;

struct RuntimeOptions {
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;      // where the store lives; empty: none
    std::optional<std::uint64_t> seed;  // unset: seeded from the clock
    Settings settings;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process (the most recently created one still alive). Aborts when none.
    static Runtime& Current();
    static Runtime* TryCurrent();
    // The current runtime when called from the thread that created it; nullptr elsewhere.
    static Runtime* CurrentOnThisThread();

    const RuntimeOptions& options() const { return options_; }
    const Settings& settings() const { return options_.settings; }
    TimeState& Time() { return time_; }
    SceneManager& Scenes() { return *scenes_; }
    TaskScheduler& Tasks() { return tasks_; }
    engine::Input& GetInput() { return input_; }
    engine::Random& GetRandom() { return random_; }
    MainThreadQueue& MainThread() { return mainThread_; }
    TypeRegistry& Types() { return *types_; }
    ContentLoader& Content() { return *content_; }
    engine::Trace& GetTrace() { return *trace_; }

    // Modules: one per type, added by the host's set-up before Boot.
    template <class M>
    M& AddModule(std::unique_ptr<M> module);
    template <class M>
    M* TryGet() const;
    template <class M>
    M& Get() const;

    // Runs the reset hooks of every registered type (game statics such as Instance fields).
    void ResetTypeStatics();
    // Loads build index 0 now (the first scene), then the host runs frames.
    void Boot();
    // One frame of `dt` real seconds with the host's input, in the fixed order of the runtime contract.
    void RunFrame(double dt, const InputFrame& input = {});

    // Ends the run after this frame; OnApplicationQuit reaches every live component.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // Deferred destruction: stops calls at once, frees at the end of the frame.
    void Destroy(Object* object);

    // Internal to the core: components joining or leaving the frame.
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);

  private:
    void RunStarts();
    void RunPhysics();
    // Every component (kEvery) or those taking one frame call, in creation order.
    static constexpr std::size_t kEvery = kFrameCalls;
    static constexpr std::size_t ListOf(FrameCall call) { return static_cast<std::size_t>(call); }
    template <class Fn>
    void ForEachRunning(std::size_t list, Fn&& fn);
    void ProcessDestructions();
    void CompactComponents();
    void NotifyModules(FramePhase phase);
    void Shutdown();

    RuntimeOptions options_;
    TimeState time_;
    std::unique_ptr<engine::Trace> trace_;
    TaskScheduler tasks_{time_};
    engine::Input input_;
    engine::Random random_;
    MainThreadQueue mainThread_;
    std::unique_ptr<TypeRegistry> types_;
    std::unique_ptr<ContentLoader> content_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeModule>>> modules_;

    // Dispatch order: creation order. An unregistered component leaves a null until the compaction
    // at the end of the frame.
    std::array<std::vector<Component*>, kFrameCalls + 1> dispatch_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> pendingDestroy_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool componentsDirty_ = false;
    Runtime* previous_ = nullptr;
};

template <class M>
M& Runtime::AddModule(std::unique_ptr<M> module) {
    M& ref = *module;
    modules_.emplace_back(std::type_index(typeid(M)), std::move(module));
    return ref;
}

template <class M>
M* Runtime::TryGet() const {
    for (const auto& [type, module] : modules_) {
        if (type == std::type_index(typeid(M))) return static_cast<M*>(module.get());
    }
    return nullptr;
}

template <class M>
M& Runtime::Get() const {
    M* m = TryGet<M>();
    if (!m) throw std::logic_error(std::string("runtime module missing: ") + typeid(M).name());
    return *m;
}

// Shorthands for game code.
inline TimeState& Time() {
    return Runtime::Current().Time();
}
inline SceneManager& Scenes() {
    return Runtime::Current().Scenes();
}
inline Input& GetInput() {
    return Runtime::Current().GetInput();
}
inline Random& GetRandom() {
    return Runtime::Current().GetRandom();
}
inline void Destroy(Object* object) {
    Runtime::Current().Destroy(object);
}
inline void DontDestroyOnLoad(GameObject& object) {
    Scenes().DontDestroyOnLoad(object);
}

}  // namespace engine
