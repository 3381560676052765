#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// A polyline drawn as a flat ribbon facing the camera, its colour blended from start to end.
struct LineStrip {
    std::vector<glm::vec3> Points;
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f};
    int Layer = 0;
};

}  // namespace Engine
