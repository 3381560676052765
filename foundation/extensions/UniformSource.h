#pragma once
#include <functional>

namespace Zarvex::Extensions {

// Seams for the engine's random numbers: an empty function draws from Engine::Random (main thread
// only, seeded by Engine::Random::InitState); tests pass their own.
// A uniform integer in [minInclusive, maxExclusive).
using UniformIntSource = std::function<int(int minInclusive, int maxExclusive)>;
// A uniform float in [min, max], both ends included.
using UniformFloatSource = std::function<float(float min, float max)>;

int UniformInt(const UniformIntSource& source, int minInclusive, int maxExclusive);
float UniformFloat(const UniformFloatSource& source, float min, float max);

}  // namespace Zarvex::Extensions
