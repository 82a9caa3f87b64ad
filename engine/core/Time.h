#pragma once
// The runtime's clocks. Game time follows the time scale; real (unscaled) time does not.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;               // game time since boot, seconds
    double unscaledTime = 0;       // real time since boot, seconds
    double deltaTime = 0;          // this frame's game time
    double unscaledDeltaTime = 0;  // this frame's real time
    double fixedDeltaTime = 0.02;  // one physics step of game time
    double fixedTime = 0;          // game time of the last physics step
    double timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;  // deltaTime reads fixedDeltaTime during FixedUpdate
};

// Tolerance for comparing a due time with summed frame times, so 180 frames of 1/60 s count as 3 s.
inline constexpr double kTimeEpsilon = 1e-9;

}  // namespace engine
