#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// The scene's one sun. Light travels along its rotation's +z.
struct DirectionalLight {
    bool Enabled = true;
    glm::quat Rotation = glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f)));
    glm::vec3 Color{1.0f, 0.96f, 0.84f};
    float Intensity = 1.0f;
    glm::vec3 AmbientColor{0.21f, 0.23f, 0.26f};
    bool Shadows = true;
    float ShadowStrength = 1.0f;  // 0: shadows leave the light untouched
    float ShadowBias = 0.005f;

    glm::vec3 Direction() const { return glm::normalize(Rotation * glm::vec3(0, 0, 1)); }
};

}  // namespace Engine
