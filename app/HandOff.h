#pragma once
// The slim `cellblock` leaves out the libraries only `play` (SDL, SDL_ttf) and `content-server` (the
// HTTP server and its TLS stack) need, which would otherwise be mapped and relocated at every start;
// cellblock-full, built beside it from the same sources, links them and runs those commands.
#include <ostream>

#include "app/Cli.h"

namespace app {

// The name of the program with every subcommand linked in, looked for next to this one.
inline constexpr const char* kFullProgramName = "cellblock-full";

// The window host and the content server; defined only in cellblock-full, whose main passes them on.
FullCommands LinkedFullCommands();

// Replaces this process with cellblock-full given the same arguments; returns only on failure, with
// kExitFailure after a message on `err`.
int HandOffToFullProgram(int argc, const char* const* argv, std::ostream& err);

}  // namespace app
