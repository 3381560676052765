#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace Engine {

class TypeRegistry;

// A body the physics world moves each step: gravity, drag, forces, then its velocity; a
// kinematic one moves only where code puts it (MovePosition) and pushes dynamic bodies out
// of its colliders. Its colliders are those on its object and below it (down to another body).
// The body's position is its transform's: moving the transform moves the body.
class Rigidbody : public Component {
public:
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};  // radians per second, world axes
    float mass = 1.0f;
    float drag = 0.0f;  // each step v / (1 + drag * dt)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& value);  // at once, like moving the transform
    glm::quat rotation() const;
    void SetRotation(const glm::quat& value);
    // To `value` at the next physics step (a kinematic body's way of moving).
    void MovePosition(const glm::vec3& value);
    void MoveRotation(const glm::quat& value);

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeRegistry& registry);

private:
    friend class PhysicsWorld;

    glm::vec3 _pendingForce{0.0f};         // newtons until the next step
    glm::vec3 _pendingAcceleration{0.0f};  // metres per second squared until the next step
    std::optional<glm::vec3> _movePosition;
    std::optional<glm::quat> _moveRotation;
};

}  // namespace Engine
