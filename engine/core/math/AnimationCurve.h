#pragma once
// A curve of keyframes that tunes a value over time (speed ramps, fades, spawn rates), read from
// content as {"keys": [[time, value, inTangent, outTangent], ...]} or key objects with those names.
#include <cstddef>
#include <vector>

namespace engine {

// One key of a curve: its value at `time`, with the slopes arriving at it and leaving it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr bool operator==(const Keyframe&) const = default;
};

// Keyframes kept in time order, evaluated by cubic Hermite interpolation.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }
    // Inserts a key in time order (after any key at the same time).
    void AddKey(Keyframe key);

    // The value at `time`: 0 without keys, the first or last key's value before or after them, else the
    // Hermite spline between the neighbouring keys.
    float Evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
