#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// The one physics world: a small deterministic kinematic one. After every fixed update the
// engine loop steps it with the fixed delta time: bodies take gravity, drag and forces and move
// by their velocity; dynamic bodies are pushed out of solid static and kinematic colliders along
// the axis of least penetration and lose the velocity into the surface (no friction, no bounce);
// then trigger and collision enters and exits go to the components of the objects involved.
// No threads, no randomness: bodies and colliders are taken in creation order, so two runs
// match step for step. Static colliders sit in a uniform grid, so a step costs the same on a
// small or a large stage. Main thread only.
class PhysicsWorld {
public:
    static PhysicsWorld& Main();

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // One step of `deltaTime` seconds (the loop calls it; tests and benchmarks may too).
    void Step(float deltaTime);

    // Physics::Raycast's work; `direction` of unit length.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Every layer pair collides again.
    void ResetLayerCollisions();

    glm::vec3 gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& value);

    // Colliders in the world now.
    int ColliderCount() const;
    int BodyCount() const;

    // Registration, by the components themselves.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

private:
    struct Impl;
    PhysicsWorld();
    static void TransformChanged(Transform& transform, bool parentChanged);

    std::unique_ptr<Impl> _impl;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace Engine
