#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class TypeRegistry;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light on a scene object, shining along the transform's forward. The renderer has one sun:
// RenderSettings::sun when it is set and lit, else the first enabled directional light.
// Point and spot lights are kept as data but do not light the scene.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 1.0f;
    float shadowBias = 0.005f;

    // Lights that may shine (enabled, on active objects), in the order they were enabled.
    static const std::vector<Light*>& Enabled();

    static void RegisterType(TypeRegistry& registry);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
