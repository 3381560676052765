/*
 * Draws a uniform number from the caller's source, or from the engine's generator when that source
 * is empty.
 */
#include "foundation/extensions/UniformSource.h"

#include "engine/core/Random.h"

namespace Zarvex::Extensions {

int UniformInt(const UniformIntSource& source, int minInclusive, int maxExclusive) {
    // Calling an empty std::function would throw, hence the test first.
    if (source) return source(minInclusive, maxExclusive);
    return Engine::Random::Range(minInclusive, maxExclusive);
}

float UniformFloat(const UniformFloatSource& source, float min, float max) {
    if (source) return source(min, max);
    return Engine::Random::Range(min, max);
}

}  // namespace Zarvex::Extensions
