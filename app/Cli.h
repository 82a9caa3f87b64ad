#pragma once
// The `cellblock` command line: subcommands, their options, and exit codes (0 ok, 1 the run failed,
// 2 the command line was wrong).
#include <atomic>
#include <ostream>

namespace app {

namespace window {
struct WindowOptions;
}
struct ContentServerArgs;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The commands whose libraries only cellblock-full links (the window host over SDL, the content
// server over the HTTP server); only its main passes them. Where one is null the command is handed on
// to cellblock-full.
struct FullCommands {
    int (*runWindow)(window::WindowOptions options, const std::atomic<bool>* interrupt) = nullptr;
    int (*runContentServer)(const ContentServerArgs& args, std::ostream& out, std::ostream& err,
                            const std::atomic<bool>* interrupt) = nullptr;
};

// What the program takes from its process besides its arguments; tests pass their own.
struct ProcessContext {
    const char* const* environment = nullptr;      // null-terminated NAME=VALUE entries
    const std::atomic<bool>* interrupt = nullptr;  // set by a signal handler to end a run cleanly
};

// Parses the arguments and runs the chosen subcommand. Help and usage errors go to `out` and `err`.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const ProcessContext& process, const FullCommands& commands = {});

}  // namespace app
