/*
 * Holds a capsule's centre, radius, height and axis and builds its world shape on request. Each
 * setter stores its value and then calls ShapeChanged, so that a registered collider is marked and
 * its shape is recomputed before the next raycast or step.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void CapsuleCollider::SetCenter(const glm::vec3& value) {
    _center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    _radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    _height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    _direction = std::clamp(value, 0, 2);
    ShapeChanged();
}

WorldShape CapsuleCollider::ComputeShape(const glm::mat4& localToWorld) const {
    // Clamped again because the reflected field is bound to the member itself and bypasses
    // SetDirection; a stored 7 counts as 2.
    return WorldShape::Capsule(localToWorld, _center, _radius, _height, std::clamp(_direction, 0, 2));
}

void CapsuleCollider::RegisterType(TypeRegistry& registry) {
    auto type = registry.Class<CapsuleCollider>("Engine.CapsuleCollider")
                    .Base<Collider>()
                    .Field("center", &CapsuleCollider::_center)
                    .Field("radius", &CapsuleCollider::_radius)
                    .Field("height", &CapsuleCollider::_height)
                    .Field("direction", &CapsuleCollider::_direction);
    type.AddableComponent();
}

}  // namespace Engine
