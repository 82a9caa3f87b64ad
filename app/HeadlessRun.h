#pragma once
// `cellblock headless`: the whole game without rendering at a fixed frame time, driven by a script
// or left to run until the frame cap, the game quitting, or an interrupt.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/GameHost.h"

namespace app {

struct HeadlessOptions {
    HostOptions host;
    double dt = 1.0 / 60.0;
    std::optional<std::int64_t> maxFrames;
    std::optional<std::filesystem::path> script;
};

// Boots and runs the game; returns the exit code (0 ok, 1 the run failed). A script failure, a
// script that does not parse, or a boot failure is logged as an error.
int RunHeadless(HeadlessOptions options, const std::atomic<bool>* interrupt = nullptr);

}  // namespace app
