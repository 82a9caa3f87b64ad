#pragma once
// The mission system's interval timer, on game time (stands still at time scale 0) or on frames.
namespace Quellmar::MissionSystem {

class Timer {
  public:
    explicit Timer(float interval = 0) : interval_(interval) {}

    // Measure in frames instead of seconds.
    bool frameBased = false;

    float interval() const { return interval_; }
    void SetInterval(float interval) { interval_ = interval; }
    // The moment the current interval ends, on the timer's clock. Game time is kept as a double so the
    // comparison agrees with the engine's clock; 0 until the first NewInterval.
    double nextTime() const { return nextTime_; }
    void SetNextTime(double nextTime) { nextTime_ = nextTime; }

    // Starts a new interval now.
    void NewInterval();
    // Whether the current interval has ended (a timer never armed is over at once).
    bool overTime() const;

  private:
    double Now() const;

    float interval_ = 0;
    double nextTime_ = 0;
};

}  // namespace Quellmar::MissionSystem
