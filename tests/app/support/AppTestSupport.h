#pragma once
// Shared by the app tests: a temporary folder, a small content folder, and running `cellblock`
// in-process as a user would from a shell.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace app::test {

using testsupport::TempDir;

void WriteFile(const std::filesystem::path& file, const std::string& text);
std::vector<std::string> ReadLines(const std::filesystem::path& file);

// Writes a content folder with a settings file and a build list of empty scenes, Boot first.
void WriteContent(const std::filesystem::path& dir,
                  const std::vector<std::string>& scenes = {"Boot", "Menu"});

struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
    std::vector<std::string> logged;  // every log line of the run, "level: message"
};

// Runs `cellblock ARGS...` with the given environment (NAME=VALUE entries) instead of the process's.
CliResult RunCellblock(const std::vector<std::string>& args,
                       const std::vector<std::string>& environment = {});

}  // namespace app::test
