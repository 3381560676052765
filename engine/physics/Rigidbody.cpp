/*
 * Holds the state that code sets on a body between physics steps and registers the body with the
 * world. Forces, accelerations and move targets wait in pending fields for PhysicsWorld, a friend
 * of the class, while impulses and velocity changes alter `velocity` at once. Position and
 * rotation have no copy here: they are read from and written to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // One NaN added to a sum stays in it, so a bad vector is refused whole before it reaches the
    // velocity or the pending sums.
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
        Debug::LogError("[Physics] AddForce on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                        "' with a vector that is not finite; ignored.");
        return;
    }
    // The floor keeps the impulse division finite when mass is zero or negative. An impulse of 10
    // on mass 2 adds 5 to the velocity.
    const float m = mass > 1e-7f ? mass : 1e-7f;
    switch (mode) {
        case ForceMode::Force:
            // Summed undivided by mass, so several calls between steps add up.
            _pendingForce += force;
            break;
        case ForceMode::Acceleration:
            _pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

glm::vec3 Rigidbody::position() const {
    return transform() ? transform()->position() : glm::vec3(0.0f);
}
void Rigidbody::SetPosition(const glm::vec3& value) {
    if (transform()) transform()->SetPosition(value);
}
// Without a transform this gives the identity; glm's constructor takes w first.
glm::quat Rigidbody::rotation() const {
    return transform() ? transform()->rotation() : glm::quat(1, 0, 0, 0);
}
void Rigidbody::SetRotation(const glm::quat& value) {
    if (transform()) transform()->SetRotation(value);
}
// Nothing moves yet: the target is stored, and a second call before it is used replaces the first.
void Rigidbody::MovePosition(const glm::vec3& value) {
    _movePosition = value;
}
void Rigidbody::MoveRotation(const glm::quat& value) {
    _moveRotation = value;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Main().AddBody(*this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Main().RemoveBody(*this);
}

void Rigidbody::RegisterType(TypeRegistry& registry) {
    // Values are bits that combine: FreezePosition is 2 + 4 + 8 = 14, FreezeRotation 16 + 32 + 64
    // = 112, and FreezeAll their sum, 126.
    registry.Enum<RigidbodyConstraints>("Engine.RigidbodyConstraints", {{"None", 0},
                                                                        {"FreezePositionX", 2},
                                                                        {"FreezePositionY", 4},
                                                                        {"FreezePositionZ", 8},
                                                                        {"FreezeRotationX", 16},
                                                                        {"FreezeRotationY", 32},
                                                                        {"FreezeRotationZ", 64},
                                                                        {"FreezePosition", 14},
                                                                        {"FreezeRotation", 112},
                                                                        {"FreezeAll", 126}});
    // The pending sums and move targets are left out, being state between steps rather than
    // settings.
    auto type = registry.Class<Rigidbody>("Engine.Rigidbody")
                    .Component()
                    .Field("velocity", &Rigidbody::velocity)
                    .Field("angularVelocity", &Rigidbody::angularVelocity)
                    .Field("mass", &Rigidbody::mass)
                    .Field("drag", &Rigidbody::drag)
                    .Field("angularDrag", &Rigidbody::angularDrag)
                    .Field("useGravity", &Rigidbody::useGravity)
                    .Field("isKinematic", &Rigidbody::isKinematic)
                    .Field("constraints", &Rigidbody::constraints);
    type.AddableComponent();
}

}  // namespace Engine
