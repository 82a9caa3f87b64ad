/*
 * Runs the game to its end and turns the outcome into an exit code. With a script, ScriptRunner
 * works the host and driver; without one, the driver steps until it refuses. Both paths meet at
 * Finish, and faults are read after it, so trouble in the closing frame counts too.
 */
#include "app/HeadlessRun.h"

#include "app/FrameDriver.h"
#include "app/HeadlessScript.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace app {

int RunHeadless(HeadlessOptions options, const std::atomic<bool>* interrupt) {
    // A script is read before booting, so a broken one costs no run and reports every bad line.
    std::optional<script::Script> script;
    if (options.script) {
        std::vector<std::string> errors;
        script = script::LoadScript(*options.script, errors);
        if (!errors.empty()) {
            for (const auto& e : errors) engine::Log::Error("{}", e);
            return 1;
        }
    }

    GameHost host;
    // Moves out just the host part; dt and maxFrames are still read from options below.
    if (!host.Boot(std::move(options.host))) {
        engine::Log::Error("the game could not boot");
        return 1;
    }
    FrameDriver driver(host, options.dt, options.maxFrames, interrupt);
    int code = 0;
    if (script) {
        ScriptRunner runner(host, driver);
        if (auto failure = runner.Run(*script)) {
            engine::Log::Error("{}", *failure);
            code = 1;
        }
    } else {
        while (driver.Step()) {
        }
        if (driver.stopReason() == StopReason::Interrupted) engine::Log::Info("{}", driver.StopMessage());
    }
    driver.Finish();
    // Faults fail the run even when the script passed, and its pass line is then not logged.
    if (const std::string faults = host.Faults(); !faults.empty()) {
        engine::Log::Error("headless run ended after {} frames with {}", driver.framesRun(), faults);
        return 1;
    }
    // After a failed script the plain ending line is logged instead, and code stays 1.
    if (script && code == 0) {
        engine::Log::Info("{} passed: {} commands, {} frames, {:.2f} s of game time",
                          engine::Printable(script->file), script->commands.size(), driver.framesRun(),
                          host.runtime().Time().time);
    } else {
        engine::Log::Info("headless run ended after {} frames", driver.framesRun());
    }
    return code;
}

}  // namespace app
