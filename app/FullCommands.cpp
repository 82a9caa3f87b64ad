/*
 * Supplies RunCli with both commands, so neither is handed off.
 */
#include "app/ContentServer.h"
#include "app/HandOff.h"
#include "app/window/WindowRun.h"

namespace app {

FullCommands LinkedFullCommands() {
    return FullCommands{&window::RunWindow, &RunContentServer};
}

}  // namespace app
