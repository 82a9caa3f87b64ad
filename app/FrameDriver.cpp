/*
 * Steps a GameHost at one fixed dt and counts the frames run. Step tests its stop conditions
 * before running anything, and once it has refused it keeps refusing, since reason_ never goes
 * back to None. Finish belongs after the last Step.
 */
#include "app/FrameDriver.h"

#include <fmt/format.h>

namespace app {

FrameDriver::FrameDriver(GameHost& host, double dt, std::optional<std::int64_t> maxFrames,
                         const std::atomic<bool>* interrupt)
    : host_(host), dt_(dt), maxFrames_(maxFrames), interrupt_(interrupt) {}

bool FrameDriver::Step(const engine::InputFrame& input) {
    // The cap is checked before the quit flag: on the capped frame the driver itself asked to quit.
    if (interrupt_ && interrupt_->load()) {
        reason_ = StopReason::Interrupted;
    } else if (maxFrames_ && framesRun_ >= *maxFrames_) {
        reason_ = StopReason::FrameLimit;
    } else if (host_.QuitRequested()) {
        reason_ = StopReason::Quit;
    }
    if (reason_ != StopReason::None) return false;
    // With a cap of 3 the quit request is made when framesRun_ is 2, before the third frame runs;
    // a cap of 0 runs no frame.
    if (maxFrames_ && framesRun_ + 1 == *maxFrames_) host_.RequestQuit();
    host_.RunFrame(dt_, input);
    ++framesRun_;
    return true;
}

void FrameDriver::Finish() {
    // At the cap one more frame would exceed it, so nothing is run.
    if (host_.QuitRequested() || (maxFrames_ && framesRun_ >= *maxFrames_)) return;
    host_.RequestQuit();
    host_.RunFrame(dt_);
    ++framesRun_;
}

std::string FrameDriver::StopMessage() const {
    switch (reason_) {
        case StopReason::FrameLimit:
            return fmt::format("the frame limit of {} frames was reached", *maxFrames_);
        case StopReason::Quit:
            return "the game quit";
        case StopReason::Interrupted:
            return "the run was interrupted";
        case StopReason::None:
            break;
    }
    return "the run goes on";
}

}  // namespace app
