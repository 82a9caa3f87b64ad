// The whole game headless through GameHost, as `cellblock headless` runs it (offline, store in memory):
// one frame of the shipped level with a mission's objects live and the player standing still, the
// mission check on that live level, start-up to the main menu's first frame, and the level's load;
// also the unload of a scene of many top-level objects.
// Frames count heap allocations on the main thread (background loads and the checkpointer excluded).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "app/GameHost.h"
#include "app/SettingsLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/missions/MissionManager.h"
#include "game/shell/DataManager.h"
#include "support/AllocCounter.h"

namespace {

using Quellmar::MissionSystem::MissionManager;
constexpr double kDt = 1.0 / 60.0;

bool InScene(app::GameHost& host, const char* name) {
    engine::Scene* active = host.runtime().Scenes().GetActiveScene();
    return active && active->name() == name;
}

bool Boot(app::GameHost& host) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    app::HostOptions options;
    options.contentDir = CELLBLOCK_CONTENT_DIR;
    options.seed = 1;
    options.offline = true;
    std::string error;
    if (!app::LoadSettingsFile(options.contentDir / "settings.json", options.settings, error)) return false;
    return host.Boot(options);
}

// Boots and runs frames until the main menu is up; false when it never comes.
bool ReachMenu(app::GameHost& host) {
    if (!Boot(host)) return false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        host.RunFrame(kDt);
        if (DataManager::Instance() && InScene(host, "MainMenu")) return true;
    }
    return false;
}

// Asks for the level with `mission` chosen and runs frames until its missions have started.
bool ReachLiveLevel(app::GameHost& host, int mission) {
    if (!ReachMenu(host)) return false;
    DataManager::Instance()->selectedMission = mission;
    host.runtime().Scenes().LoadScene("Level");
    for (int frame = 0; frame < 60 * 30; ++frame) {
        host.RunFrame(kDt);
        MissionManager* manager = MissionManager::instance.Get();
        if (!manager) continue;
        // The objective panel pauses the stage until dismissed, as the player does with its button.
        if (frame == 60) manager->OnObjectiveShowButtonClick(false);
        // Eight seconds in: past the missions' start delay and the level's first-frame work.
        if (frame > 60 * 8) return host.runtime().Time().timeScale > 0;
    }
    return false;
}

void BM_LevelFrame(benchmark::State& state) {
    app::GameHost host;
    if (!ReachLiveLevel(host, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level never came up");
        return;
    }
    const std::uint64_t allocsBefore = bench::ThreadAllocations();
    for (auto _ : state) host.RunFrame(kDt);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::ThreadAllocations() - allocsBefore) / frames;
    state.counters["still_in_level"] = InScene(host, "Level") ? 1 : 0;
    state.counters["time_scale"] = host.runtime().Time().timeScale;
    MissionManager* manager = MissionManager::instance.Get();
    state.counters["missions"] = manager ? static_cast<double>(manager->GetMissions().size()) : 0;
}
// 20 s of game time per mission: enough frames to time, short of the guards finding the player.
BENCHMARK(BM_LevelFrame)->DenseRange(0, 6)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_CheckForMissionComplete(benchmark::State& state) {
    app::GameHost host;
    if (!ReachLiveLevel(host, 0)) {
        state.SkipWithError("the level never came up");
        return;
    }
    // Fill the stage up to `range(0)` missions with fresh ones of its kinds, then let them start.
    MissionManager* manager = MissionManager::instance.Get();
    const auto wanted = static_cast<std::size_t>(state.range(0));
    for (std::size_t kind = 0; manager->GetMissions().size() < wanted && !manager->MissionTypes().empty();
         ++kind) {
        const auto& type = manager->MissionTypes()[kind % manager->MissionTypes().size()];
        auto mission = manager->GetNewMissionFromType(*type.mission);
        if (!mission) continue;
        manager->InitialiseMission(mission, static_cast<int>(manager->GetMissions().size()));
    }
    for (int frame = 0; frame < 60 * 5; ++frame) host.RunFrame(kDt);
    manager = MissionManager::instance.Get();
    if (!manager) {
        state.SkipWithError("the stage ended while the missions started");
        return;
    }
    const std::uint64_t allocsBefore = bench::ThreadAllocations();
    for (auto _ : state) manager->CheckForMissionComplete();
    state.counters["allocs/call"] = static_cast<double>(bench::ThreadAllocations() - allocsBefore) /
                                    static_cast<double>(state.iterations());
    state.counters["missions"] = static_cast<double>(manager->GetMissions().size());
}
BENCHMARK(BM_CheckForMissionComplete)->Arg(18)->Unit(benchmark::kMicrosecond);

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Boot (runtime, every module, the game's types, the build list) to the main menu's first frame. The
// host's teardown is left out of the time.
void BM_BootToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        app::GameHost host;
        const auto start = std::chrono::steady_clock::now();
        if (!ReachMenu(host)) {
            state.SkipWithError("the main menu never came up");
            return;
        }
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_BootToMainMenu)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// From asking for the level in the menu to the level scene's first frame.
void BM_LevelLoad(benchmark::State& state) {
    for (auto _ : state) {
        app::GameHost host;
        if (!ReachMenu(host)) {
            state.SkipWithError("the main menu never came up");
            return;
        }
        DataManager::Instance()->selectedMission = 0;
        const auto start = std::chrono::steady_clock::now();
        host.runtime().Scenes().LoadScene("Level");
        for (int frames = 0; !InScene(host, "Level") && frames < 600; ++frames) host.RunFrame(kDt);
        if (!InScene(host, "Level")) {
            state.SkipWithError("the level never loaded");
            return;
        }
        host.RunFrame(kDt);
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_LevelLoad)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Unloading a scene of N top-level objects: the frame that destroys them all (each leaves the scene's
// root list, which must not cost a search of the list per object).
void BM_UnloadRoots(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const auto roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Runtime runtime{engine::RuntimeOptions{}};
        engine::Scene& scene = runtime.Scenes().CreateScene("Crowd");
        for (int i = 0; i < roots; ++i) scene.CreateObject("Object " + std::to_string(i));
        for (const auto& root : scene.rootObjects()) runtime.Destroy(root.get());
        state.ResumeTiming();
        runtime.RunFrame(kDt);
        state.PauseTiming();
        state.counters["roots_left"] = static_cast<double>(scene.rootObjects().size());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnloadRoots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
