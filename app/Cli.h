#pragma once
// The `cellblock` command line: subcommands, their options, and exit codes (0 ok, 1 the run failed,
// 2 the command line was wrong).
#include <atomic>
#include <ostream>

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// What the program takes from its process besides its arguments; tests pass their own.
struct ProcessContext {
    const char* const* environment = nullptr;      // null-terminated NAME=VALUE entries
    const std::atomic<bool>* interrupt = nullptr;  // set by a signal handler to end a run cleanly
};

// Parses the arguments and runs the chosen subcommand. Help and usage errors go to `out` and `err`.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const ProcessContext& process);

}  // namespace app
