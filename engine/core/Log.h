#pragma once
// The debug log: debug, info, warning and error lines to stderr (spdlog) and, while a runtime records
// one, to its trace as `log` records. Debug is the game's own chatter; info is the program's progress.
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

void Write(LogLevel level, std::string_view message);

template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Lowest level printed to stderr (tests and quiet runs raise it); the trace always gets every line.
void SetConsoleLevel(LogLevel level);
// A process-wide observer of every line, for tests that check what was logged.
using Listener = std::function<void(LogLevel, std::string_view)>;
void SetListener(Listener listener);

const char* LevelName(LogLevel level);

}  // namespace Log
}  // namespace engine
