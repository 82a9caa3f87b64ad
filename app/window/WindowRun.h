#pragma once
// `cellblock play`: the whole game in a window at the real frame time, or a headless script run in
// the window with screenshots taken where the script says `screenshot NAME`.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"

namespace app::window {

struct WindowOptions {
    HeadlessOptions run;                                 // dt is used only while a script runs
    std::optional<std::filesystem::path> screenshotDir;  // where `screenshot NAME` writes NAME.png
    bool watch = false;                                  // reload the content when a file of it changes
};

// A script split at its `screenshot NAME` lines. Every part keeps the whole script's line numbers
// (other lines are blanked), so failures still name the line of the file.
struct ScriptParts {
    std::vector<std::string> texts;  // texts.size() == shots.size() + 1
    std::vector<std::string> shots;  // screenshot names in order
};

// Splits `text`; a screenshot line without exactly one plain name (letters, digits, '-', '_') is an
// error "FILE:LINE: ...".
ScriptParts SplitScreenshots(const std::string& text, const std::string& file,
                             std::vector<std::string>& errors);

// The longest frame the game is given: a stall (a dragged window, a breakpoint) must not make the
// world jump.
inline constexpr double kMaxFrameSeconds = 0.1;
// The real time since the last frame, kept within (0, kMaxFrameSeconds].
double ClampFrameTime(double seconds);

// Opens the window, boots and runs; returns the exit code (0 ok, 1 failed, kExitNoDisplay without a display).
int RunWindow(WindowOptions options, const std::atomic<bool>* interrupt = nullptr);

inline constexpr int kExitNoDisplay = 3;

}  // namespace app::window
