/*
 * Plays one headless script through app::RunCli inside the test process and hands back its exit
 * code, output and trace. RunScript seeds a preferences store in a temporary directory, points the
 * command line at that directory and captures both output streams. The order matters: the store is
 * filled before the run, and the trace is read before the directory is deleted.
 */
#include "e2e/support/ScriptRun.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Cli.h"
#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

namespace e2etest {

ScriptRun RunScript(const std::string& script, const std::vector<std::pair<std::string, int>>& stored,
                    const std::vector<std::string>& extraArgs) {
    // The process id keeps test processes that run at once apart. A second run of the same script
    // in one process gets the same path, so leftovers are removed first.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("cellblock-e2e-" + std::to_string(::getpid()) + "-" + script);
    std::filesystem::remove_all(dir);
    const std::filesystem::path dataDir = dir / "data";
    const std::filesystem::path tracePath = dir / "trace.jsonl";
    {
        // The block destroys the store before RunCli is given the same data directory.
        auto store = engine::PrefsStore::Open(dataDir);
        for (const auto& [key, value] : stored) store->SetInt(key, value);
    }
    std::vector<std::string> args = {"cellblock",
                                     "-q",
                                     "headless",
                                     "--script",
                                     std::string(CELLBLOCK_SOURCE_DIR) + "/tests/e2e/" + script,
                                     "--content",
                                     CELLBLOCK_CONTENT_DIR,
                                     "--data-dir",
                                     dataDir.string(),
                                     "--trace",
                                     tracePath.string(),
                                     "--seed",
                                     "7"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<const char*> argv;
    // These pointers borrow from args, so args must not change until RunCli returns.
    for (const auto& a : args) argv.push_back(a.c_str());

    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::ostringstream out, err;
    const char* const environment[] = {nullptr};
    app::ProcessContext process{environment, nullptr};
    ScriptRun run;
    run.code = app::RunCli(static_cast<int>(argv.size()), argv.data(), out, err, process);
    run.out = out.str();
    run.err = err.str();
    std::ifstream trace(tracePath);
    // If no trace file was written, getline fails at once and run.trace stays empty.
    for (std::string line; std::getline(trace, line);) run.trace.push_back(line);
    std::error_code ignored;
    // With an error_code a failed clean-up does not throw, so the result still reaches the test.
    std::filesystem::remove_all(dir, ignored);
    return run;
}

}  // namespace e2etest
