// Event fan-out: one LogEvent reaching 1, 10 and 100 registered listeners, on a live EventManager in a
// runtime of its own (trace off, as in a normal run).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/missions/EventManager.h"
#include "game/missions/IGameEventListener.h"
#include "support/AllocCounter.h"

namespace {

using Quellmar::MissionSystem::EventManager;
using Quellmar::MissionSystem::IGameEventListener;

// Counts the events it is told of, as an objective counting kills would.
class CountingListener : public IGameEventListener {
  public:
    std::uint64_t count = 0;
    void RegisterEvent() override { ++count; }
};

void BM_LogEventFanOut(benchmark::State& state) {
    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& scene = rt.Scenes().CreateScene("Events");
    auto& events = scene.CreateObject("EventManager").AddComponent<EventManager>();
    rt.RunFrame(1.0 / 60);
    // Other event names the manager holds too, so the lookup is not of a one-entry map.
    for (int i = 0; i < 30; ++i) events.LogEvent("OtherEvent" + std::to_string(i));
    std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
    const std::string name = "KillWatchGuard";
    for (auto& l : listeners) events.AddListenerToEvent(name, &l);

    const std::uint64_t allocsBefore = bench::ThreadAllocations();
    for (auto _ : state) events.LogEvent(name);
    state.counters["allocs/event"] = static_cast<double>(bench::ThreadAllocations() - allocsBefore) /
                                     static_cast<double>(state.iterations());
    if (listeners.front().count != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a listener missed events");
}
BENCHMARK(BM_LogEventFanOut)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
