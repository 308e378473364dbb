// Random numbers for game logic, behind an interface so tests can fix them. Not thread-safe: use
// one source per thread.
#pragma once

#include <cstdint>
#include <random>

namespace rot {

class RandomSource {
  public:
    virtual ~RandomSource();
    // A float in [minInclusive, maxInclusive] (either order). Non-finite bounds give minInclusive.
    virtual float range(float minInclusive, float maxInclusive) = 0;
    // An int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    virtual int rangeInt(int minInclusive, int maxExclusive) = 0;
};

// Mersenne Twister with a portable mapping to ranges: the same seed gives the same sequence on
// every run and platform.
class SeededRandom final : public RandomSource {
  public:
    // Seeded from the cryptographic generator.
    SeededRandom();
    explicit SeededRandom(uint64_t seed);

    float range(float minInclusive, float maxInclusive) override;
    int rangeInt(int minInclusive, int maxExclusive) override;

  private:
    std::mt19937 gen_;
};

}  // namespace rot
