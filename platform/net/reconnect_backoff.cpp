/*
 * Turns the count of attempts and a random number into a bounded delay.
 */
#include "platform/net/reconnect_backoff.h"

#include <algorithm>
#include <cmath>

namespace rot::net {

std::chrono::milliseconds ReconnectBackoff::next(double random01) {
    // Written as a negation so that NaN also becomes 0.
    if (!(random01 >= 0.0 && random01 < 1.0)) random01 = 0.0;
    int exponent = std::min(attempts_, 30);
    if (attempts_ < 1000000) ++attempts_;
    double ms = static_cast<double>(base_.count()) * std::pow(2.0, exponent);
    double deviation = std::floor(random01 * 0.5 * ms);
    // With base 1000 and two attempts counted, ms is 4000. A random01 of 0.25 gives deviation 500
    // and digit 2, which is even, so 3500.
    bool shorter = (static_cast<int>(std::floor(random01 * 10)) & 1) == 0;
    ms = shorter ? ms - deviation : ms + deviation;
    ms = std::clamp(ms, 0.0, static_cast<double>(max_.count()));
    return std::chrono::milliseconds(static_cast<long long>(ms));
}

}  // namespace rot::net
