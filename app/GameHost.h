#pragma once
// The one narrow interface every host drives the game through: boot with settings, run one frame
// with its time and input, and read what to draw. The headless host, the window host and the tests
// are its three drivers.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectLayout.h"

namespace app {

// What a host boots the game with.
struct HostOptions {
    std::filesystem::path contentDir = "content";
    std::filesystem::path dataDir;      // empty: the store lives in memory only
    std::optional<std::uint64_t> seed;  // unset: drawn from the system and logged, so a run can be repeated
    engine::Settings settings;
    std::filesystem::path tracePath;  // empty: no trace file
    bool offline = false;             // the platform reports no internet reachability
};

// Owns the runtime of one run of the whole game.
class GameHost {
  public:
    GameHost() = default;
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Creates the runtime, installs the engine, packages and game, resets the game's statics, reads
    // the build list and loads build index 0. False with an error line when the trace cannot be
    // opened or the build list cannot be read; the host then runs no frames.
    bool Boot(HostOptions options);
    bool Booted() const { return runtime_ != nullptr; }

    // One frame of `dt` real seconds with the host's input.
    void RunFrame(double dt, const engine::InputFrame& input = {});
    // True once the game asked to quit; the host stops after the frame that asked.
    bool QuitRequested() const;
    // Asks the game to end: OnApplicationQuit reaches every component in the next frame.
    void RequestQuit();

    // What went wrong in a run whose frames went on, for its last line and its exit code: content
    // errors reported (a scene that did not load, bad data) and a trace file that could not be written.
    // Empty for a clean run.
    std::string Faults() const;

    // The runtime being driven.
    engine::Runtime& runtime() { return *runtime_; }
    const engine::Runtime& runtime() const { return *runtime_; }
    std::int64_t frameCount() const;

    // What a host draws of the frame, back to front: the world seen by the level's camera on a
    // viewport of the reference canvas's size (empty in the menus), then the UI canvas over it. A
    // window of another shape asks for the world on a viewport of its own size in canvas pixels, so
    // the level fills it round the canvas, which stays in the middle.
    const engine::DrawList& DrawWorld();
    const engine::DrawList& DrawWorld(engine::Vector2 viewport);
    std::vector<engine::UiDrawItem> DrawUi() const;

  private:
    std::unique_ptr<engine::Runtime> runtime_;
    engine::DrawList world_;
};

}  // namespace app
