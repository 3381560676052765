/*
 * Draws random numbers from the caller's source when one is set, otherwise from a local generator.
 */
#include "foundation/utils/UniformSource.h"

#include <cstdint>
#include <random>

namespace Zarvex::Extensions {

namespace {
std::mt19937& LocalEngine() {
    // One generator per thread, seeded on first use, so draws need no lock.
    static thread_local std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

int UniformInt(const UniformIntSource& source, int minInclusive, int maxExclusive) {
    if (source) return source(minInclusive, maxExclusive);
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes its upper end, hence the minus 1.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(LocalEngine());
}

float UniformFloat(const UniformFloatSource& source, float min, float max) {
    if (source) return source(min, max);
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    // Inclusive of the upper end, as the engine's draw is.
    std::uniform_int_distribution<std::uint32_t> steps(0, 1u << 24);
    return min + (max - min) * (static_cast<float>(steps(LocalEngine())) / static_cast<float>(1u << 24));
}

}  // namespace Zarvex::Extensions
