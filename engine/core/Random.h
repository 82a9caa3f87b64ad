#pragma once
// The one random source of a runtime; every game draw goes through it so `--seed` fixes a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max].
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

inline int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(engine_);
}

inline float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
    return d(engine_);
}

}  // namespace engine
