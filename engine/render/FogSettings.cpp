/*
 * Turns a depth into the share of surface colour that fog leaves, by the chosen falloff.
 */
#include "engine/render/FogSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float FogSettings::Visibility(float depth) const {
    if (!Enabled) return 1.0f;
    float f = 1.0f;
    switch (Mode) {
        case FogMode::Linear:
            // From 0 to 300, depth 75 gives 0.75. Equal or reversed distances become a hard cut at
            // EndDistance, which avoids dividing by zero.
            f = EndDistance > StartDistance ? (EndDistance - depth) / (EndDistance - StartDistance)
                                            : (depth < EndDistance ? 1.0f : 0.0f);
            break;
        case FogMode::Exponential:
            f = std::exp(-Density * depth);
            break;
        case FogMode::ExponentialSquared:
            f = std::exp(-(Density * depth) * (Density * depth));
            break;
    }
    // The linear ramp exceeds 1 before StartDistance and drops below 0 past EndDistance.
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace Engine
