#pragma once
#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One side's view of a collision: the other collider, its body (null for a static one), its
// transform and object, and the velocity of this side's body relative to the other's.
class Collision {
public:
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace Engine
