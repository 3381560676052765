#pragma once
#include <glm/vec3.hpp>

#include "engine/render/MeshPrimitive.h"

namespace Engine {

// One primitive of a composite mesh, placed in the object's space and drawn with the material
// of its slot (a renderer's material array; slots past the array's end take its last material).
struct MeshPart {
    MeshPrimitive primitive = MeshPrimitive::Box;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees, Z then X then Y as scene files read them
    glm::vec3 scale{1.0f};
    int slot = 0;
};

}  // namespace Engine
