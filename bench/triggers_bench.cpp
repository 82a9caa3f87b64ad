// N trigger boxes (16 by 16) moving on the screen plane inside a 2000 by 2000 area: each has a per-frame
// Update and a fixed-step move that bounces off the edges, and counts the trigger entries it gets. One
// benchmark iteration is one frame of exactly one physics step (1/50 s), so the cost per frame is the
// behaviour updates, the body sync, the broad phase and the trigger dispatch together.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/AllocCounter.h"
#include "support/FrameTimes.h"
#include "support/ProfileWindow.h"

namespace {

constexpr float kArea = 2000;
constexpr float kHalfBox = 8;
constexpr double kStep = 0.02;

std::uint64_t entries = 0;
std::uint64_t updates = 0;

// Bounces its object around the area at a fixed velocity.
class Bouncer : public engine::Component {
  public:
    engine::Vector2 velocity;

    void Update() override { ++updates; }
    void FixedUpdate() override {
        engine::Vector3 p = transform().localPosition;
        p.x += velocity.x * static_cast<float>(kStep);
        p.y += velocity.y * static_cast<float>(kStep);
        if (p.x < kHalfBox || p.x > kArea - kHalfBox) velocity.x = -velocity.x;
        if (p.y < kHalfBox || p.y > kArea - kHalfBox) velocity.y = -velocity.y;
        transform().localPosition = p;
    }
    void OnTriggerEnter2D(engine::Collider2D&) override { ++entries; }
};

void BM_MovingTriggers(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::InstallPhysics(rt);
    rt.Time().fixedDeltaTime = kStep;
    engine::Scene& scene = rt.Scenes().CreateScene("Triggers");
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(kHalfBox, kArea - kHalfBox);
    std::uniform_real_distribution<float> speed(-100.0f, 100.0f);
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = scene.CreateObject("Box");
        o.transform().localPosition = {where(rng), where(rng), 0};
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.size = {2 * kHalfBox, 2 * kHalfBox};
        box.isTrigger = true;
        // Kinematic would meet nothing: Box2D pairs a sensor only when one body is dynamic.
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<Bouncer>().velocity = {speed(rng), speed(rng)};
    }
    for (int i = 0; i < 5; ++i) rt.RunFrame(kStep);  // Start, body creation and first contacts

    entries = 0;
    bench::FrameTimes times(state);
    const std::uint64_t allocsBefore = bench::ThreadAllocations();
    {
        bench::ProfileWindow profiled;
        for (auto _ : state) times.Time([&] { rt.RunFrame(kStep); });
    }
    times.Report(state);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["entries/frame"] = static_cast<double>(entries) / frames;
    state.counters["allocs/frame"] = static_cast<double>(bench::ThreadAllocations() - allocsBefore) / frames;
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_MovingTriggers)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
