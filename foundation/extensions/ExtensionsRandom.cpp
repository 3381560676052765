/*
 * Draws uniform numbers from one engine per object, so each call advances the sequence that the
 * next one continues.
 */
#include "foundation/extensions/ExtensionsRandom.h"

#include <chrono>

namespace Zarvex::Extensions {

Random::Random()
    : _engine(
          static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

int Random::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int Random::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Next(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
}

double Random::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_engine);
}

}  // namespace Zarvex::Extensions
