#pragma once
#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class Transform;

// What a ray met: the point, the surface's outward normal there, the distance along the
// normalised direction, the collider, and the transform of its body (or of the collider
// itself when it has none).
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
};

}  // namespace Engine
