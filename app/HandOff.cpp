#include "app/HandOff.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "app/Cli.h"
#include "app/ProgramLocation.h"

namespace app {

int HandOffToFullProgram(int argc, const char* const* argv, std::ostream& err) {
    std::error_code ec;
    const std::filesystem::path self = RunningProgram(ec);
    if (ec) {
        err << "cellblock: cannot find this program's folder to run " << kFullProgramName << ": "
            << ec.message() << '\n';
        return kExitFailure;
    }
    // cellblock-full links every command; reaching here in it means one is missing, and exec'ing itself
    // again would loop.
    if (self.filename() == kFullProgramName) {
        err << "cellblock: this build of " << kFullProgramName << " lacks the command's code\n";
        return kExitFailure;
    }
    const std::string full = (self.parent_path() / kFullProgramName).string();
    // Nothing written so far may be lost with this process image.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // execv wants a null-terminated list of non-const strings; it modifies none of them.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
    args.push_back(nullptr);
    execv(full.c_str(), args.data());
    err << "cellblock: this command runs in " << full << ", which cannot be started: " << std::strerror(errno)
        << '\n';
    return kExitFailure;
}

}  // namespace app
