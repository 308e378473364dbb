/*
 * Turns the raw 32-bit output of a Mersenne Twister into floats and ints within bounds, by its own
 * arithmetic, because the standard distributions may differ between libraries. Draws advance the
 * one generator, so the order of calls is part of a repeatable sequence.
 */
#include "platform/base/random.h"

#include <algorithm>
#include <cmath>

#include "platform/base/secure_random.h"

namespace rot {
namespace {

std::mt19937 makeGenerator(uint64_t seed) {
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    return std::mt19937(seq);
}

}  // namespace

RandomSource::~RandomSource() = default;

SeededRandom::SeededRandom() : gen_(makeGenerator(secureRandomUint32())) {}

SeededRandom::SeededRandom(uint64_t seed) : gen_(makeGenerator(seed)) {}

float SeededRandom::range(float minInclusive, float maxInclusive) {
    const double t = static_cast<double>(gen_()) / 4294967295.0;  // [0, 1], both ends reachable
    // The draw above comes first, so a call with non-finite bounds still uses up one number.
    if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive)) return minInclusive;
    const double lo = minInclusive, hi = maxInclusive;
    double v = lo + (hi - lo) * t;
    // Rounding could carry v just past a bound; min and max allow for swapped bounds.
    v = std::clamp(v, std::min(lo, hi), std::max(lo, hi));
    return static_cast<float>(v);
}

int SeededRandom::rangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since INT_MAX - INT_MIN does not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    // For a span of 10 the limit is 4294967290: the top 6 values are drawn again, so each
    // remainder has equally many sources.
    do {
        x = gen_();
    } while (x >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(x % span));
}

}  // namespace rot
