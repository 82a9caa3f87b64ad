/*
 * Writes and reads small files for the app tests and runs the command line in-process, collecting
 * its output, exit code and log lines in one result.
 */
#include "app/support/AppTestSupport.h"

#include <fstream>
#include <sstream>

#include "app/Cli.h"
#include "engine/core/Log.h"

namespace app::test {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line breaks exactly as given on every platform.
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteContent(const std::filesystem::path& dir, const std::vector<std::string>& scenes) {
    WriteFile(dir / "settings.json", R"({"CONTENT_SERVER_URL": "http://127.0.0.1:8086/", "GAME_ID": 86})");
    std::string list;
    for (const auto& name : scenes) {
        // Builds the quoted names with commas between them: Boot and Menu give "Boot", "Menu".
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
        WriteFile(dir / "scenes" / (name + ".json"), R"({"scene": ")" + name + R"(", "objects": []})");
    }
    WriteFile(dir / "scenes/build.json", "{\"scenes\": [" + list + "]}");
}

CliResult RunCellblock(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    std::vector<const char*> argv{"cellblock"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::vector<const char*> env;
    for (const auto& e : environment) env.push_back(e.c_str());
    // The environment is read up to a null pointer, so even an empty one needs this entry.
    env.push_back(nullptr);

    CliResult result;
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view message) {
        result.logged.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(message));
    });
    std::ostringstream out, err;
    result.code =
        RunCli(static_cast<int>(argv.size()), argv.data(), out, err, ProcessContext{env.data(), nullptr});
    // The listener holds a reference to the local result, so it must be gone before this function
    // returns, or a later log line would write to a dead object.
    engine::Log::SetListener(nullptr);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace app::test
