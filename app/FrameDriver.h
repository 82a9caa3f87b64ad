#pragma once
// Runs a host's frames at a fixed frame time within the run's limits: a frame cap, the game asking
// to quit, and an interrupt from outside (a signal).
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "app/GameHost.h"

namespace app {

enum class StopReason { None, FrameLimit, Quit, Interrupted };

class FrameDriver {
  public:
    FrameDriver(GameHost& host, double dt, std::optional<std::int64_t> maxFrames,
                const std::atomic<bool>* interrupt = nullptr);

    // Runs one frame; false, with stopReason() set, when the run may not go on. The last frame the
    // cap allows also asks the game to quit, so OnApplicationQuit reaches it within the cap.
    // `input` is the host's input for that frame (none by default).
    bool Step(const engine::InputFrame& input = {});
    // Ends a run that stopped early (script done, interrupted) with one last frame that delivers
    // OnApplicationQuit, unless the game already had it.
    void Finish();

    StopReason stopReason() const { return reason_; }
    // Why Step refused, for failure messages ("the frame limit of 600 frames was reached").
    std::string StopMessage() const;
    std::int64_t framesRun() const { return framesRun_; }
    double dt() const { return dt_; }

  private:
    GameHost& host_;
    double dt_;
    std::optional<std::int64_t> maxFrames_;
    const std::atomic<bool>* interrupt_;
    std::int64_t framesRun_ = 0;
    StopReason reason_ = StopReason::None;
};

}  // namespace app
