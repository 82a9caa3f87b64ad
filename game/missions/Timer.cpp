#include "game/missions/Timer.h"

#include "engine/core/Runtime.h"

namespace Quellmar::MissionSystem {

double Timer::Now() const {
    const engine::TimeState& time = engine::Time();
    return frameBased ? static_cast<double>(time.frameCount) : time.time;
}

void Timer::NewInterval() {
    nextTime_ = Now() + interval_;
}

bool Timer::overTime() const {
    // Summed frame times fall a hair short of the exact sum; the engine's wait tolerance applies here too.
    return Now() + engine::kTimeEpsilon >= nextTime_;
}

}  // namespace Quellmar::MissionSystem
