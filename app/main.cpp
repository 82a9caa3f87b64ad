#include <atomic>
#include <csignal>
#include <iostream>

#include "app/Cli.h"
#include "app/HandOff.h"

extern char** environ;

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) {
    g_interrupted.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    // Ctrl-C or a kill ends a run after its current frame, so the trace and the store are complete.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    const app::ProcessContext process{environ, &g_interrupted};
#ifdef CELLBLOCK_FULL_PROGRAM
    return app::RunCli(argc, argv, std::cout, std::cerr, process, app::LinkedFullCommands());
#else
    return app::RunCli(argc, argv, std::cout, std::cerr, process);
#endif
}
