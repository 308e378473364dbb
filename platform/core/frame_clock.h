// Frame clocks and the frame cap. The program runs frames on a real clock; tests use a manual one.
#pragma once

#include <functional>

namespace rot {

class Engine;

class FrameClock {
  public:
    virtual ~FrameClock() = default;
    virtual double now() const = 0;            // seconds, monotonic
    virtual void sleepUntil(double when) = 0;  // returns at once when `when` has passed
};

class RealFrameClock final : public FrameClock {
  public:
    double now() const override;
    void sleepUntil(double when) override;
};

// Advances only when told; sleepUntil jumps to the target.
class ManualFrameClock final : public FrameClock {
  public:
    double now() const override { return now_; }
    void sleepUntil(double when) override {
        if (when > now_) now_ = when;
    }
    void advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

// Runs frames on a clock, capped at the engine's target frame rate (read at each frame, so the
// game can change it), until keepGoing() returns false.
class FrameRunner {
  public:
    FrameRunner(Engine& engine, FrameClock& clock) : engine_(engine), clock_(clock) {}
    void run(const std::function<bool()>& keepGoing);
    // One frame: measures the time since the last one, runs it, then waits for the cap.
    void runOneFrame();

  private:
    Engine& engine_;
    FrameClock& clock_;
    double last_ = -1;
};

}  // namespace rot
