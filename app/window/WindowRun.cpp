// A scripted window run reuses the headless script runner part by part: the script is cut at its
// `screenshot` lines, each part runs through the same frame driver, and the window is drawn and saved
// between parts. A free run instead polls the window each frame and gives the game the real time.
#include "app/window/WindowRun.h"

#include <SDL.h>
#include "app/window/ContentReload.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "app/FrameDriver.h"
#include "app/HeadlessScript.h"
#include "app/ScriptRunner.h"
#include "app/window/ContentReload.h"
#include "app/window/WindowHost.h"
#include "engine/core/Log.h"

namespace app::window {

namespace {

// The name becomes part of a file name, so path separators and dots are refused. Taking unsigned
// char keeps std::isalnum defined for bytes above 127.
bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

}  // namespace

// Without errors, `texts` holds one entry more than `shots`: shot i is taken after part i, and the
// last part has none after it.
ScriptParts SplitScreenshots(const std::string& text, const std::string& file,
                             std::vector<std::string>& errors) {
    ScriptParts parts;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::size_t partStart = 0;
    auto closePart = [&](std::size_t end) {
        std::string part;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i >= partStart && i < end) part += lines[i];
            part += '\n';
        }
        parts.texts.push_back(std::move(part));
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Without a '#', find returns npos and substr keeps the whole line.
        std::istringstream words(lines[i].substr(0, lines[i].find('#')));
        std::string command;
        if (!(words >> command) || command != "screenshot") continue;
        std::string name, extra;
        words >> name;
        // A missing name leaves `name` empty, which PlainName rejects as well.
        if (!PlainName(name) || (words >> extra)) {
            errors.push_back(file + ":" + std::to_string(i + 1) +
                             ": screenshot: expected one name of letters, digits, '-' or '_'");
            continue;
        }
        closePart(i);
        parts.shots.push_back(name);
        partStart = i + 1;
    }
    closePart(lines.size());
    return parts;
}

// Written as a negated comparison so that NaN also takes the small positive step. The upper bound
// keeps a long stall from reaching the game as one huge step.
double ClampFrameTime(double seconds) {
    if (!(seconds > 0)) return 1e-4;
    return std::min(seconds, kMaxFrameSeconds);
}

namespace {

// Collects the split, parse and option errors and reports them together before any frame runs.
// `run.script` must be set. Returns 0 on success and 1 on any failure.
int RunScripted(WindowHost& window, GameHost& host, HeadlessOptions& run,
                const std::optional<std::filesystem::path>& screenshotDir,
                const std::atomic<bool>* interrupt) {
    std::ifstream in(*run.script, std::ios::binary);
    if (!in) {
        engine::Log::Error("cannot read the script {}", run.script->string());
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string file = run.script->string();
    std::vector<std::string> errors;
    const ScriptParts parts = SplitScreenshots(buffer.str(), file, errors);
    std::vector<script::Script> scripts;
    for (const std::string& text : parts.texts) scripts.push_back(script::ParseScript(text, file, errors));
    // The screenshot step below dereferences `screenshotDir` and relies on this check.
    if (!parts.shots.empty() && !screenshotDir)
        errors.push_back(file + ": screenshot needs --screenshot-dir");
    if (!errors.empty()) {
        for (const auto& e : errors) engine::Log::Error("{}", e);
        return 1;
    }
    if (screenshotDir) {
        std::error_code ec;
        std::filesystem::create_directories(*screenshotDir, ec);
        if (ec) {
            engine::Log::Error("cannot create {}: {}", screenshotDir->string(), ec.message());
            return 1;
        }
    }

    // One driver carries through the whole script, while each part gets a runner of its own.
    FrameDriver driver(host, run.dt, run.maxFrames, interrupt);
    int code = 0;
    for (std::size_t i = 0; i < scripts.size() && code == 0; ++i) {
        ScriptRunner runner(host, driver);
        if (auto failure = runner.Run(scripts[i])) {
            engine::Log::Error("{}", *failure);
            code = 1;
            break;
        }
        engine::InputFrame ignored;
        window.PollInput(ignored);  // keeps the window responsive; scripted input stays the script's
        // The part after the last screenshot has no picture to save.
        if (i < parts.shots.size()) {
            const auto path = *screenshotDir / (parts.shots[i] + ".png");
            std::string error;
            if (!window.SaveScreenshot(host, path, error)) {
                engine::Log::Error("{}", error);
                code = 1;
            } else {
                engine::Log::Info("screenshot {}", path.string());
            }
        }
    }
    // Failures inside the loop set `code` instead of returning, so the driver is finished on those
    // paths too.
    driver.Finish();
    return code;
}

// Each turn polls input, advances the game by the measured time, lets the reload act and then
// draws, so the picture shows the state after a reload.
int RunFree(WindowHost& window, GameHost& host, ContentReload& reload, const std::atomic<bool>* interrupt) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::int64_t frames = 0;
    while (!host.QuitRequested()) {
        // A quit asked for here or by closing the window is tested at the top of the loop, so the
        // current frame still runs and is drawn.
        if (interrupt && interrupt->load()) host.RequestQuit();
        engine::InputFrame input;
        if (!window.PollInput(input)) host.RequestQuit();
        const auto now = Clock::now();
        const double dt = ClampFrameTime(std::chrono::duration<double>(now - last).count());
        last = now;
        host.RunFrame(dt, input);
        ++frames;
        // Taking the request clears it, so one F5 press is passed on once. PollInput must have run
        // first to record it.
        reload.Update(host, window.TakeReloadRequest(), dt);
        window.Draw(host);
    }
    engine::Log::Info("window run ended after {} frames", frames);
    return 0;
}

}  // namespace

// The window opens before the game boots, so a missing display ends the run early with its own
// exit code. `window` is also declared before `host`, which means the host is destroyed first,
// while SDL is still running.
int RunWindow(WindowOptions options, const std::atomic<bool>* interrupt) {
    WindowHost window;
    std::string error;
    if (!window.Open("Cellblock", error)) {
        engine::Log::Error(
            "cellblock play: {}; run it under xvfb-run, or play headless with `cellblock autoplay`", error);
        return kExitNoDisplay;
    }
    GameHost host;
    if (!host.Boot(std::move(options.run.host))) {
        engine::Log::Error("the game could not boot");
        return 1;
    }
    // Attach ignores a host that has not booted, so it has to follow Boot.
    window.Attach(host);
    if (options.run.script) return RunScripted(window, host, options.run, options.screenshotDir, interrupt);
    ContentReload reload(host.runtime().options().contentDir, options.watch);
    return RunFree(window, host, reload, interrupt);
}

}  // namespace app::window
