/*
 * Box-shaped collider: each setter stores its value before calling ShapeChanged, so a shape
 * computed from then on uses the new one, and ComputeShape builds the world box from the current
 * center and size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void BoxCollider::SetCenter(const glm::vec3& value) {
    _center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& value) {
    _size = value;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeShape(const glm::mat4& localToWorld) const {
    return WorldShape::Box(localToWorld, _center, _size);
}

void BoxCollider::RegisterType(TypeRegistry& registry) {
    // The fields are bound to the members themselves, not to SetCenter and SetSize.
    auto type = registry.Class<BoxCollider>("Engine.BoxCollider")
                    .Base<Collider>()
                    .Field("center", &BoxCollider::_center)
                    .Field("size", &BoxCollider::_size);
    type.AddableComponent();
}

}  // namespace Engine
