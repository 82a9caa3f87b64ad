// The whole game headless through GameHost, as `cellblock headless` runs it (offline, store in memory):
// one frame of the shipped level with a mission's objects live and the player standing still, the
// same level with a crowd of enemies added, the mission check on that live level, start-up to the main menu's
// first frame, and the level's load; also the unload of a scene of many top-level objects. Frames count heap
// allocations on the main thread (background loads and the checkpointer excluded).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/SettingsLoader.h"
#include "app/window/WindowHost.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BodySpace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/MissionManager.h"
#include "game/shell/DataManager.h"
#include "packages/character/Health.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/enemy_ai/EnemyAI.h"
#include "support/AllocCounter.h"
#include "support/FrameTimes.h"
#include "support/ProfileWindow.h"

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
    {
        bench::ProfileWindow profiled;
        for (auto _ : state) host.RunFrame(kDt);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::ThreadAllocations() - allocsBefore) / frames;
    state.counters["still_in_level"] = InScene(host, "Level") ? 1 : 0;
    state.counters["time_scale"] = host.runtime().Time().timeScale;
    MissionManager* manager = MissionManager::instance.Get();
    state.counters["missions"] = manager ? static_cast<double>(manager->GetMissions().size()) : 0;
}
// 20 s of game time per mission: enough frames to time, short of the guards finding the player.
BENCHMARK(BM_LevelFrame)->DenseRange(0, 6)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// What the window host asks of the game each frame before it rasterises: the draw list, with every
// view cone and the player's sight cast against the walls. The game frame runs untimed in between.
void BM_DrawList(benchmark::State& state) {
    app::GameHost host;
    if (!ReachLiveLevel(host, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level never came up");
        return;
    }
    host.DrawWorld();  // the first build sizes the buffers
    bench::FrameTimes times(state);
    std::uint64_t allocations = 0;
    std::size_t items = 0, cones = 0;
    for (auto _ : state) {
        host.RunFrame(kDt);
        const std::uint64_t before = bench::ThreadAllocations();
        const engine::DrawList* world = nullptr;
        state.SetIterationTime(times.Time([&] { world = &host.DrawWorld(); }));
        allocations += bench::ThreadAllocations() - before;
        items = world->items().size();
        cones = 0;
        for (const engine::DrawItem& item : world->items())
            cones += item.kind == engine::DrawItem::Kind::Polygon;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(items);
    state.counters["cones"] = static_cast<double>(cones);
    times.Report(state);
}
BENCHMARK(BM_DrawList)->DenseRange(0, 6)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The window host's whole draw of a level frame (draw list, triangles, rasterising, the UI, the
// present) on a real window; under Xvfb that is SDL's software renderer. Skipped without a display.
void BM_WindowFrame(benchmark::State& state) {
    app::window::WindowHost window;
    std::string error;
    if (!window.Open("bench", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::GameHost host;
    if (!ReachLiveLevel(host, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level never came up");
        return;
    }
    window.Draw(host);
    bench::FrameTimes times(state);
    for (auto _ : state) {
        host.RunFrame(kDt);
        state.SetIterationTime(times.Time([&] { window.Draw(host); }));
    }
    times.Report(state);
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(6)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

using pkg::enemy_ai::EnemyAI;
using pkg::enemy_ai::EnemyState;

// The navigation links whose straight walk is clear of walls and closed doors, as pairs of ends.
std::vector<std::pair<engine::Vector3, engine::Vector3>> ClearLinks(engine::Runtime& runtime) {
    std::vector<std::pair<engine::Vector3, engine::Vector3>> clear;
    auto* graph = runtime.Scenes().FindObjectOfType<pkg::character::NavigationGraph>();
    auto* physics = runtime.TryGet<engine::PhysicsWorld>();
    if (!graph || !physics) return clear;
    const engine::Vector3 chest{0, 1, 0};
    for (const auto& link : graph->links) {
        if (link.size() != 2) continue;
        const auto a = graph->NodePosition(link[0]), b = graph->NodePosition(link[1]);
        engine::RaycastHit hit;
        if (a && b && !physics->Linecast(*a + chest, *b + chest, hit)) clear.emplace_back(*a, *b);
    }
    return clear;
}

// `count` enemies, machine gunners and shotgunners in turn, spread evenly over the clear links (so
// every N covers the whole prison). Each has a route of its own, as the level's enemies do: two points
// on its link, each end pulled in by up to 40% of the link by its own amount (enemies sharing points
// would crowd onto them and push for ever), starting at a point between them.
int SpawnCrowd(engine::Runtime& runtime, int count) {
    const engine::PrefabRef kinds[] = {
        runtime.Content().LoadPrefab("prefabs/level/enemies/MachineGunner.json"),
        runtime.Content().LoadPrefab("prefabs/level/enemies/ShotGunner.json")};
    const auto links = ClearLinks(runtime);
    if (!kinds[0] || !kinds[1] || links.empty()) return 0;
    engine::Scene& scene = *runtime.Scenes().GetActiveScene();
    // Low-discrepancy fractions: neighbours on a link get well separated values.
    auto fraction = [](int i, float step) { return std::fmod(step * static_cast<float>(i), 1.0f); };
    for (int i = 0; i < count; ++i) {
        auto [a, b] = links[static_cast<std::size_t>(i) * links.size() / static_cast<std::size_t>(count)];
        if (i % 2) std::swap(a, b);  // half walk each way
        const engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::Up(), b - a).Normalized() *
                                     (0.8f * fraction(i, 0.267949f) - 0.4f);
        const engine::Vector3 ends[] = {engine::Vector3::Lerp(a, b, 0.4f * fraction(i, 0.618034f)) + side,
                                        engine::Vector3::Lerp(b, a, 0.4f * fraction(i, 0.414214f)) + side};
        engine::GameObject& route = scene.CreateObject("CrowdRoute");
        for (engine::Vector3 at : ends) {
            engine::GameObject& point = scene.CreateObject("P");
            point.SetParent(&route);
            point.transform().SetPosition(at);
        }
        engine::GameObject& enemy = engine::Instantiate(
            *kinds[i % 2], engine::Vector3::Lerp(ends[0], ends[1], fraction(i, 0.754878f)),
            engine::Quaternion::Identity());
        enemy.GetComponent<EnemyAI>()->PatRolWayPoint = &route;
    }
    return count;
}

// The player walks a loop round the yard, where many routes meet, and cannot die: the crowd keeps
// seeing, chasing and shooting it for the whole run. Steer() turns it to the next corner each frame.
class YardWalk {
  public:
    bool Start(engine::Runtime& runtime) {
        auto* graph = runtime.Scenes().FindObjectOfType<pkg::character::NavigationGraph>();
        if (!graph) return false;
        for (const char* node :
             {"Yard_SW", "Yard_S", "Yard_SE", "Yard_E", "Yard_NE", "Yard_N", "Yard_NW", "Yard_W"}) {
            const auto at = graph->NodePosition(node);
            if (!at) return false;
            corners_.push_back(*at);
        }
        for (auto* player : runtime.Scenes().FindObjectsOfType<pkg::character::PlayerCharacter>()) {
            auto* health = player->GetComponent<pkg::character::Health>();
            if (!health || !player->gameObject().CompareTag("Player")) continue;
            health->maxHealth = health->currentHealth = 1e30f;
            // Kinematic, it walks through the crowd (pushing it aside) instead of being stuck in it.
            if (auto* body = player->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
            player->readEngineInput = false;
            player->gameObject().transform().SetPosition(corners_[0]);
            player_ = player;
            return true;
        }
        return false;
    }
    void Steer() {
        const engine::Vector3 at = player_->transform().position();
        engine::Vector3 to = corners_[next_] - at;
        to.y = 0;
        if (to.Magnitude() < 1) {
            next_ = (next_ + 1) % corners_.size();
            to = corners_[next_] - at;
            to.y = 0;
        }
        const engine::Vector3 move = to.Normalized();
        player_->input.moveX = move.x;
        player_->input.moveZ = move.z;
    }

  private:
    std::vector<engine::Vector3> corners_;
    std::size_t next_ = 1;
    pkg::character::PlayerCharacter* player_ = nullptr;
};

double MeanFrameMicroseconds(app::GameHost& host, YardWalk& walk, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        walk.Steer();
        host.RunFrame(kDt);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           frames;
}

// Frames the crowd has to find the player and gather before the timing: ten seconds, or the count in
// BENCH_CROWD_GATHER. What a crowd does is chaotic, so any change to it moves the figures a few
// percent either way; bench/compare_crowd times two builds over several gather lengths to tell what
// the change itself does.
int GatherFrames() {
    constexpr int kDefault = 600;
    const char* text = std::getenv("BENCH_CROWD_GATHER");
    if (!text) return kDefault;
    int frames = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, frames);
    if (error != std::errc() || at != end || frames < 0 || frames > 60 * 600) {
        std::fprintf(stderr, "BENCH_CROWD_GATHER='%s' is not a frame count from 0 to 36000; using %d\n", text,
                     kDefault);
        return kDefault;
    }
    return frames;
}

// A crowd of N enemies on the live level of mission 0 as the game runs them: patrolling, perceiving
// the player, chasing and shooting it. `per_enemy_us` is the frame's growth over the level without
// the crowd (timed in the same run just before the crowd comes), divided by N. The work done shows in
// `chasing` (enemies in chase or attack at the end) and `shots/frame`; `digest` folds every enemy's
// final position and state, so a change that alters what the crowd does shows as a new value;
// `touching` counts the solid contacts touching at the end.
void BM_Crowd(benchmark::State& state) {
    app::GameHost host;
    YardWalk walk;
    if (!ReachLiveLevel(host, 0) || !walk.Start(host.runtime())) {
        state.SkipWithError("the level or its player never came up");
        return;
    }
    MeanFrameMicroseconds(host, walk, 120);
    const double alone = MeanFrameMicroseconds(host, walk, 1200);
    engine::Runtime& runtime = host.runtime();
    const int crowd = static_cast<int>(state.range(0));
    if (SpawnCrowd(runtime, crowd) != crowd) {
        state.SkipWithError("the crowd could not be placed");
        return;
    }
    MeanFrameMicroseconds(host, walk, GatherFrames());
    auto shots = [&] {
        int total = 0;
        for (EnemyAI* ai : runtime.Scenes().FindObjectsOfType<EnemyAI>()) total += ai->shotsFired();
        return total;
    };
    const int shotsBefore = shots();
    const std::uint64_t allocsBefore = bench::ThreadAllocations();
    const auto start = std::chrono::steady_clock::now();
    {
        bench::ProfileWindow profiled;
        for (auto _ : state) {
            walk.Steer();
            host.RunFrame(kDt);
        }
    }
    const double elapsed =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::ThreadAllocations() - allocsBefore) / frames;
    state.counters["shots/frame"] = (shots() - shotsBefore) / frames;
    int enemies = 0, chasing = 0;
    std::uint32_t digest = 2166136261u;  // FNV-1a over the bits of positions and states
    auto fold = [&digest](std::uint32_t word) { digest = (digest ^ word) * 16777619u; };
    for (EnemyAI* ai : runtime.Scenes().FindObjectsOfType<EnemyAI>()) {
        ++enemies;
        chasing += ai->state() == EnemyState::Chase || ai->state() == EnemyState::Attack;
        const engine::Vector3 at = ai->transform().position();
        fold(std::bit_cast<std::uint32_t>(at.x));
        fold(std::bit_cast<std::uint32_t>(at.z));
        fold(static_cast<std::uint32_t>(ai->state()));
    }
    state.counters["digest"] = digest % 1000000;  // six digits: what the output prints
    state.counters["enemies"] = enemies;
    // Bodies pressing on each other or on walls: the solver's work grows with them. Two dynamic bodies
    // are two enemies, whose contacts grow with the crowd's density rather than its size.
    int touching = 0, enemyPairs = 0;
    for (const b2Contact* c = runtime.Get<engine::PhysicsWorld>().plane().world().GetContactList(); c;
         c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        ++touching;
        enemyPairs += c->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody &&
                      c->GetFixtureB()->GetBody()->GetType() == b2_dynamicBody;
    }
    state.counters["touching"] = touching;
    // Every pair whose boxes overlap, touching or not: Box2D visits each of them every step.
    state.counters["contacts"] = runtime.Get<engine::PhysicsWorld>().plane().world().GetContactCount();
    state.counters["touching_enemies"] = enemyPairs;
    state.counters["chasing"] = chasing;
    state.counters["level_alone_us"] = alone;
    state.counters["per_enemy_us"] = (elapsed / frames - alone) / crowd;
    state.counters["still_in_level"] = InScene(host, "Level") ? 1 : 0;
}
BENCHMARK(BM_Crowd)->Arg(5)->Arg(50)->Arg(200)->Arg(500)->Iterations(1200)->Unit(benchmark::kMicrosecond);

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
