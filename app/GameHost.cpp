/*
 * Builds a runtime and passes the host's calls through to it. Boot sets up a local runtime step by
 * step and hands it to runtime_ only when the steps have worked, so a Boot that returns false
 * leaves the host unbooted. Running frames, quitting, reading faults and drawing dereference
 * runtime_ without a test, so they need a Boot that returned true.
 */
#include "app/GameHost.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <random>

#include "engine/core/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/net/Reachability.h"
#include "game/GameSetup.h"

namespace app {

GameHost::~GameHost() = default;

bool GameHost::Boot(HostOptions options) {
    // A second Boot drops the earlier runtime first, so this host never holds two and a failure
    // cannot leave the old one in place.
    runtime_.reset();
    // Two 32-bit draws fill the high and low halves of the seed; the first is widened to 64 bits
    // before the shift, which would be too wide for a 32-bit value.
    if (!options.seed) options.seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    const std::uint64_t seed = *options.seed;

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.contentDir = options.contentDir;
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.seed = seed;
    runtimeOptions.settings = std::move(options.settings);
    auto runtime = std::make_unique<engine::Runtime>(std::move(runtimeOptions));

    // The trace opens before anything is installed, so set-up lines (a damaged store set aside)
    // are in it too.
    if (!options.tracePath.empty() && !runtime->GetTrace().Open(options.tracePath)) return false;
    engine::Log::Info("booting: content {}, data {}, seed {}", options.contentDir.string(),
                      options.dataDir.empty() ? std::string("(in memory)") : options.dataDir.string(), seed);

    SetupRuntime(*runtime);
    // Must follow SetupRuntime, since it looks up an installed module; without that module the
    // boot fails instead of going on as if online.
    if (options.offline) {
        if (auto* reachability = runtime->TryGet<engine::Reachability>()) {
            reachability->SetReachable(false);
        } else {
            engine::Log::Error("--offline: the runtime has no reachability module");
            return false;
        }
    }

    if (!runtime->Scenes().LoadBuildList(options.contentDir / "scenes")) return false;
    if (runtime->Scenes().buildList().empty()) {
        engine::Log::Error("the build list {} names no scene to boot",
                           (options.contentDir / "scenes/build.json").string());
        return false;
    }
    runtime->Boot();
    runtime_ = std::move(runtime);
    return true;
}

void GameHost::RunFrame(double dt, const engine::InputFrame& input) {
    runtime_->RunFrame(dt, input);
}

bool GameHost::QuitRequested() const {
    return runtime_->QuitRequested();
}

void GameHost::RequestQuit() {
    runtime_->Quit();
}

std::string GameHost::Faults() const {
    std::vector<std::string> faults;
    if (const std::size_t errors = runtime_->Content().Errors().size(); errors > 0)
        faults.push_back(fmt::format("{} content error{}", errors, errors == 1 ? "" : "s"));
    if (!runtime_->GetTrace().writeError().empty())
        faults.push_back("a trace file that could not be written");
    return fmt::format("{}", fmt::join(faults, "; "));
}

const engine::DrawList& GameHost::DrawWorld() {
    return DrawWorld({engine::RectLayout::kCanvasWidth, engine::RectLayout::kCanvasHeight});
}

const engine::DrawList& GameHost::DrawWorld(engine::Vector2 viewport) {
    // Refills the one list the host keeps, so a reference from an earlier call shows the new
    // contents.
    world_.Build(runtime_->Scenes(), runtime_->Time().time, viewport);
    return world_;
}

std::vector<engine::UiDrawItem> GameHost::DrawUi() const {
    return engine::RectLayout::CollectGraphics(runtime_->Scenes());
}

std::int64_t GameHost::frameCount() const {
    return runtime_->Time().frameCount;
}

}  // namespace app
