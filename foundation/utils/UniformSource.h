#pragma once
#include <functional>

namespace Zarvex::Extensions {

// Seams for the engine's random numbers; empty functions use a local generator until the engine's
// own source is wired in.
// A uniform integer in [minInclusive, maxExclusive).
using UniformIntSource = std::function<int(int minInclusive, int maxExclusive)>;
// A uniform float in [min, max], both ends included.
using UniformFloatSource = std::function<float(float min, float max)>;

int UniformInt(const UniformIntSource& source, int minInclusive, int maxExclusive);
float UniformFloat(const UniformFloatSource& source, float min, float max);

}  // namespace Zarvex::Extensions
