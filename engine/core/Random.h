#pragma once
#include <cstdint>

namespace Engine {

// The engine's random numbers: one generator for the program, seeded from the
// system at start, or by InitState for a reproducible sequence. Main thread only.
class Random {
public:
    static void InitState(int32_t seed);

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform between min and max, both ends included (either order).
    static float Range(float min, float max);
    // Uniform in [min, max); min when the range is empty (max <= min).
    static int32_t Range(int32_t min, int32_t max);
};

}  // namespace Engine
