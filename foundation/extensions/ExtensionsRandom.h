#pragma once
#include <cstdint>
#include <random>

namespace Zarvex::Extensions {

// A seedable source of uniform integers, for the list helpers: a seed makes a run reproducible,
// no seed takes the clock.
class Random {
public:
    Random();
    explicit Random(std::uint64_t seed) : _engine(seed) {}

    // 0 <= result < maxExclusive (0 when maxExclusive <= 0).
    int Next(int maxExclusive);
    // minInclusive <= result < maxExclusive (minInclusive when the range is empty).
    int Next(int minInclusive, int maxExclusive);
    // 0 <= result < 1.
    double NextDouble();

private:
    std::mt19937_64 _engine;
};

}  // namespace Zarvex::Extensions
