// The reconnect delay: `base` doubled per failed attempt, randomised by +-50 %, never above `max`.
#pragma once

#include <chrono>

namespace rot::net {

class ReconnectBackoff {
  public:
    ReconnectBackoff(std::chrono::milliseconds base, std::chrono::milliseconds max)
        : base_(base), max_(max) {}

    // The delay before the next attempt; counts the attempt. `random01` is a uniform value in
    // [0, 1): its first decimal digit picks shorter or longer, the value itself the deviation.
    std::chrono::milliseconds next(double random01);

    // After a successful connect the next delay is `base` again.
    void reset() { attempts_ = 0; }
    int attempts() const { return attempts_; }

  private:
    std::chrono::milliseconds base_;
    std::chrono::milliseconds max_;
    int attempts_ = 0;
};

}  // namespace rot::net
