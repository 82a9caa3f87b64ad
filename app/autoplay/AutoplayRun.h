#pragma once
// `cellblock autoplay`: a bot that plays the game as a person would, from boot through the menus
// (main menu play, the mission's button on the level screen, start on the character screen, the
// loading screen), the stage itself with the pilot, and back to the game-over screen, whose result it
// checks. Without a mission it plays every mission in order on one data directory, so each clear
// unlocks the next. It prints a transcript of what it saw and did and ends with a summary table.
// People read missions numbered 1 to 7; the game, its store keys and the bot count them from 0.
#include <atomic>
#include <cstdint>
#include <optional>
#include <ostream>

#include "app/GameHost.h"

namespace app::autoplay {

struct AutoplayOptions {
    HostOptions host;
    double dt = 1.0 / 60.0;
    std::optional<std::int64_t> maxFrames;
    // One mission to play, as the game counts it (0 to 6); unset: all of them in order.
    std::optional<int> mission;
    // Seconds of game time one stage may take.
    double stageTimeout = 900;
};

// The number of missions the game has (0 to 6 inside, 1 to 7 for people).
inline constexpr int kMissionCount = 7;

// The number a person reads for the game's mission `mission`.
constexpr int MissionNumberShown(int mission) {
    return mission + 1;
}

// Boots and plays; the transcript goes to `out`. Returns 0 only when every mission played was cleared,
// 1 otherwise (a locked mission asked for, a stage not cleared, a menu that did not answer).
int RunAutoplay(const AutoplayOptions& options, std::ostream& out,
                const std::atomic<bool>* interrupt = nullptr);

}  // namespace app::autoplay
