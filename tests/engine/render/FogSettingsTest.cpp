/*
 * Checks the share of light that fog lets through at a given depth, for the three fog modes and
 * for fog that is switched off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FogSettings.h"

using namespace Engine;

TEST(FogSettings, VisibilityByModeAndDepth) {
    // Linear fog falls from start to end, (20 - 15) / (20 - 10) = 0.5, and is clamped outside
    // them. The others use density times depth: exp(-(0.1 * 10)) and, squared, exp(-(0.1 * 20)^2)
    // = exp(-4).
    struct Case {
        FogMode mode;
        float depth, expected;
    } cases[] = {
        {FogMode::Linear, 0.0f, 1.0f},
        {FogMode::Linear, 10.0f, 1.0f},  // before the start
        {FogMode::Linear, 15.0f, 0.5f},
        {FogMode::Linear, 30.0f, 0.0f},  // past the end
        {FogMode::Exponential, 10.0f, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 10.0f, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 20.0f, std::exp(-4.0f)},
    };
    for (const auto& c : cases) {
        FogSettings fog;
        fog.Enabled = true;
        fog.Mode = c.mode;
        fog.Density = 0.1f;
        fog.StartDistance = 10.0f;
        fog.EndDistance = 20.0f;
        EXPECT_NEAR(fog.Visibility(c.depth), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.depth;
    }
    EXPECT_EQ(FogSettings().Visibility(1000.0f), 1.0f) << "fog off";
}
