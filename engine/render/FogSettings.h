#pragma once
#include <glm/glm.hpp>

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Distance fog by depth from the camera.
struct FogSettings {
    bool Enabled = false;
    FogMode Mode = FogMode::ExponentialSquared;
    glm::vec4 Color{0.5f, 0.5f, 0.5f, 1.0f};
    float Density = 0.01f;       // exponential modes
    float StartDistance = 0.0f;  // linear mode
    float EndDistance = 300.0f;

    // How much of the surface's own colour survives at this depth (1: no fog).
    float Visibility(float depth) const;
};

}  // namespace Engine
