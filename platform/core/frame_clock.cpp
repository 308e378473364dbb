/*
 * Paces the game loop: each pass measures the time since the previous frame began, runs the engine
 * with it, then sleeps until one period after its own start.
 */
#include "platform/core/frame_clock.h"

#include <chrono>
#include <thread>

#include "platform/core/engine.h"

namespace rot {

double RealFrameClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RealFrameClock::sleepUntil(double when) {
    const double wait = when - now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void FrameRunner::runOneFrame() {
    const double start = clock_.now();
    const double period = 1.0 / engine_.targetFrameRate();
    // last_ starts at -1, so the first frame has no earlier start to measure from and counts as
    // one full period, 1/60 s at a target of 60.
    const double dt = last_ < 0 ? period : start - last_;
    last_ = start;
    engine_.frame(dt);
    // The rate the frame itself set (the settings' frame-rate tick) holds from this frame on.
    clock_.sleepUntil(start + 1.0 / engine_.targetFrameRate());
}

void FrameRunner::run(const std::function<bool()>& keepGoing) {
    while (keepGoing()) runOneFrame();
}

}  // namespace rot
