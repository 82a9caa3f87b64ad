/*
 * Sends each log line to up to three places: stderr, a listener and the current runtime's trace.
 * Write does the first two under the one mutex that also guards the settings, then lets go of it
 * before it records to the trace. The console logger is made when the first line is printed.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace engine::Log {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    LogLevel consoleLevel = LogLevel::Info;
    Listener listener;
};

LogState& State() {
    static LogState state;
    return state;
}

// Call with the mutex held: the "_st" logger does no locking of its own, and spdlog throws if a
// second logger is created under the same name.
spdlog::logger& Console(LogState& s) {
    if (!s.console) {
        s.console = spdlog::stderr_color_st("cellblock");
        s.console->set_pattern("[%l] %v");
        s.console->set_level(spdlog::level::trace);  // the console level is ours to apply
    }
    return *s.console;
}

}  // namespace

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    {
        // The listener runs under this lock too, and the mutex is not recursive, so a listener
        // must not log or change the log's settings.
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel) {
            auto lvl = level == LogLevel::Error     ? spdlog::level::err
                       : level == LogLevel::Warning ? spdlog::level::warn
                       : level == LogLevel::Info    ? spdlog::level::info
                                                    : spdlog::level::debug;
            // The message goes in as an argument, so braces in it are printed as they are.
            Console(s).log(lvl, "{}", message);
        }
        if (s.listener) s.listener(level, message);
    }
    // Only the main thread writes the trace; other threads' lines reach stderr only.
    // The record is built only when a trace is open: warnings can come every frame.
    if (Runtime* rt = Runtime::CurrentOnThisThread(); rt && rt->GetTrace().Enabled()) {
        rt->GetTrace().Record("log", {{"level", LevelName(level)}, {"message", std::string(message)}});
    }
}

void SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

// Once this returns, the previous listener is no longer running and gets no more lines.
void SetListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    State().listener = std::move(listener);
}

}  // namespace engine::Log
