#pragma once
// Per-frame times of a timed stretch, reported as the median and the 99th percentile: a mean hides
// the spread a shared machine adds, a median shows the frame as it usually is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Collects frame times; sized up front so timing a frame never allocates.
class FrameTimes {
  public:
    explicit FrameTimes(const benchmark::State& state) {
        seconds_.reserve(static_cast<std::size_t>(state.max_iterations));
    }
    // Times one call of `frame`, keeps the time and returns it in seconds.
    template <class F>
    double Time(F&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds_.push_back(seconds);
        return seconds;
    }
    // Sets the `median_us` and `p99_us` counters.
    void Report(benchmark::State& state) {
        if (seconds_.empty()) return;
        std::sort(seconds_.begin(), seconds_.end());
        state.counters["median_us"] = seconds_[seconds_.size() / 2] * 1e6;
        state.counters["p99_us"] = seconds_[seconds_.size() * 99 / 100] * 1e6;
    }

  private:
    std::vector<double> seconds_;
};

}  // namespace bench
