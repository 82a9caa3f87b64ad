#pragma once
// The run's trace: one compact JSON object per line, each with `frame`, `time` and `type`, flushed
// as it is written so a killed run keeps what it wrote. Silent when no file was given.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

namespace engine {

class Trace {
  public:
    explicit Trace(const TimeState& time) : time_(time) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts writing to `path` (truncating it); false with an error line when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    // Also hands every record to `observer` (tests, the headless host's transcript).
    void SetObserver(std::function<void(const nlohmann::ordered_json&)> observer) {
        observer_ = std::move(observer);
    }
    bool Enabled() const { return file_ != nullptr || observer_ != nullptr; }

    // Writes {"frame":..,"time":..,"type":type, ...fields}.
    void Record(std::string_view type, nlohmann::ordered_json fields);
    // Why the file could not be written ("cannot write trace file F: No space left on device"): the
    // first failure is logged, the file gets nothing more, and the host fails the run at its end.
    // Empty while every record was written.
    const std::string& writeError() const { return writeError_; }

  private:
    const TimeState& time_;
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::string writeError_;
    std::function<void(const nlohmann::ordered_json&)> observer_;
};

}  // namespace engine
