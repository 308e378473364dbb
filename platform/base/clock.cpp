/*
 * Reads the system clock, either as Unix milliseconds or as UTC calendar fields.
 */
#include "platform/base/clock.h"

#include <chrono>

namespace rot {

UnixClock::~UnixClock() = default;

int64_t SystemUnixClock::nowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm utcNow() {
    std::time_t t = std::time(nullptr);
    std::tm out{};
    // gmtime_r fills the caller's struct, where gmtime would share a static one between threads.
    gmtime_r(&t, &out);
    return out;
}

}  // namespace rot
