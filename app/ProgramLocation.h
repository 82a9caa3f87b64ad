#pragma once
// Where the running program is, and where it finds its content when --content is not given.
#include <filesystem>
#include <system_error>

namespace app {

// The running program's own file (from /proc/self/exe); empty with `ec` set when it cannot be read.
std::filesystem::path RunningProgram(std::error_code& ec);

// The folders a content lookup depends on, apart so that tests can give their own.
struct ContentLayout {
    std::filesystem::path program;        // the running program's file
    std::filesystem::path buildTree;      // the build folder this program was compiled in
    std::filesystem::path sourceContent;  // the content folder of the source tree it was built from
    std::filesystem::path fromProgram;    // the installed content relative to the program's folder
    std::filesystem::path workingDir;     // where the program was started
};

// The layout of this build, for the running program.
ContentLayout ThisContentLayout();

// A program inside its build tree (the programs, tests and benchmarks) uses ./content when started in a
// checkout, else the source tree's; any other (installed, or a package extracted anywhere) uses the
// folder at `fromProgram` beside its own, and never the source tree it was built from.
std::filesystem::path DefaultContentDir(const ContentLayout& layout);
std::filesystem::path DefaultContentDir();

}  // namespace app
